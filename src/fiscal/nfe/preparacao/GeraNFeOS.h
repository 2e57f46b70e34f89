#pragma once
// An NF-e made from a service order: the header, one product line per part line and one service
// line per service line, each with its taxes filled in, the order's general discount spread over
// the lines to the cent. AdcionaOS adds an order's lines to a document made from several sources.
class TPrepNFe;

// One unit of work: true with the document in prep (iCodDanfeCriada); false when nothing was made
// (the reason shown), and nothing stays in the database.
bool GeraNFeOS(TPrepNFe& prep, int iCodOS, bool bSaida, bool bProd, bool bServ);
void AdcionaOS(TPrepNFe& prep, int iCodOS, bool bSaida, bool bProd, bool bServ);
