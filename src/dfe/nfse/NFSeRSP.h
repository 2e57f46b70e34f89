#pragma once
// The readers of the São Paulo city layout: an RPS (the flat RPS element) and an issued note (NFe,
// or a CompNfse around it), for the reader frame TNFSeR to call for loSP. They read from the text
// held by the frame's text reader; an absent element reads as empty or zero, and a code outside
// its list as the list's first value. Each returns with the text reader's current group on the
// RPS or note element, from which the frame then reads the service item (LerItemListaServico).
class TLeitor;

namespace zvnfs {

class TNFSe;

// True; an RPS without its RPS element still gets its key and taker when the text has them.
bool LerRPS_SP(TLeitor& Leitor, TNFSe& Nota);
// False when the text has neither NFe nor CompNfse.
bool LerNFSe_SP(TLeitor& Leitor, TNFSe& Nota);

} // namespace zvnfs
