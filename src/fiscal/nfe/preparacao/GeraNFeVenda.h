#pragma once
// An NF-e made from a counter sale (its TFonteNFe, as the sales read it): the header with the
// sale's customer and one product line per sale line (its quantity less what was cancelled), each
// with its taxes filled in; the sale's general discount spread over the lines to the cent.
// AdcionaVenda adds a sale's lines to a document made from several sources, a catalogue line
// merging into the first line of the same product at the same unit price.
class TPrepNFe;

// One unit of work: true with the document in prep (iCodDanfeCriada); false when nothing was made
// (the reason shown), and nothing stays in the database. bSaida is not used.
bool GeraNFeVenda(TPrepNFe& prep, int iCodVnd, bool bSaida);
// The sale's lines into document prep.iCodDanfeCriada, inside the caller's unit of work when one
// is open. Throws TErroBanco.
void AdcionaVenda(TPrepNFe& prep, int iCodVnd, bool bSaida);
