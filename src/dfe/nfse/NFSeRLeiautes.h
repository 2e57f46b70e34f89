#pragma once
// The readers of the layouts outside the ABRASF and São Paulo families, for the reader frame
// TNFSeR to call by its LayoutXML: the RPS readers LerRPS_ and the issued-note readers LerNFSe_
// of each layout. They read from the text of r.Leitor (the frame has checked it is well formed
// and picked the provider) into the note, never raise for an absent element (it reads as empty
// or zero) and return false only when the text is not of their layout. The frame reads into a
// copy, so a conversion error raised halfway leaves the caller's note as it was.
class QString;

namespace zvnfs {

class TNFSe;
class TNFSeR;

bool LerRPS_ISSDSF(TNFSeR& r, TNFSe& n);
bool LerNFSe_ISSDSF(TNFSeR& r, TNFSe& n);
bool LerNFSe_Infisc(TNFSeR& r, TNFSe& n);
bool LerRPS_Agili(TNFSeR& r, TNFSe& n);
bool LerNFSe_Agili(TNFSeR& r, TNFSe& n);
bool LerRPS_EL(TNFSeR& r, TNFSe& n);
bool LerNFSe_EL(TNFSeR& r, TNFSe& n);
bool LerRPS_Equiplano(TNFSeR& r, TNFSe& n);
bool LerNFSe_Equiplano(TNFSeR& r, TNFSe& n);
bool LerRPS_Governa(TNFSeR& r, TNFSe& n);
bool LerNFSe_Governa(TNFSeR& r, TNFSe& n);
bool LerNFSe_CONAM(TNFSeR& r, TNFSe& n);

// The description of a four-digit service item ("1401"), from TabServicos.txt when the reader
// asks for the external table, else from the built-in list.
QString DescricaoItemServicoNFSeR(const TNFSeR& r, const QString& quatroDigitos);

} // namespace zvnfs
