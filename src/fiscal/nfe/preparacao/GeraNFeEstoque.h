#pragma once
// An NF-e made from the stock side (its TFonteNFe, as the stock reads it): from a stock entry,
// the document the company issues for goods it takes in, or from a return to a supplier. One line per source line, each with its taxes filled in; a line
// whose product is not in the catalogue still comes in, with unit "UN" and no tax data. The
// window's opening state is set here too, as its callers set it: prep.bDevolucao, sPadrao
// ("ENTRADA" or "DEVOLUÇÃO"), iCodFor and iCodNF (the entry, 0 for a return), so that the header
// takes the defaults of its kind.
class TPrepNFe;

// One unit of work each: true with the document in prep (iCodDanfeCriada); false when nothing was
// made (the reason shown), and nothing stays in the database.
bool GeraNFeEntrada(TPrepNFe& prep, int iCodNF, int iCodFor);
bool GeraNFeDevolucao(TPrepNFe& prep, int iCodDev, int iCodFor);
