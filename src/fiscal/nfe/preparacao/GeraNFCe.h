#pragma once
// The NFC-e of one invoice being received (the only way an NFC-e is made): one header with the
// NFC-e's own values, one TAB_CTR_NFCE link row per source (the invoice, and the order or the
// sale with -1 in the other), each source's lines added (AdcionaOS, AdcionaVenda: a product or
// service of one unit price met again merged into one line), the invoice's payments declared by
// their NFC-e form (CarregaPgtFatura), and the discount of the sources and the invoice spread
// over the lines to the cent.
//
// The whole NFC-e is one unit of work: a failure half-way (a source that is gone, a refused row)
// leaves nothing, told under "ERRO". A payment form with nothing left to declare (cash the change
// used up) gets no row; the change it could not give up comes off the next cash group. The
// discount is spread in cents and made to add up on the line of the largest discount, none below
// 0. The list is the NF-e's ("OS:12;VND:7;", LeListaLoteNFe). The preparation is in NFC-e mode
// (prep.bNFCe, set here too).
#include <QString>

class TPrepNFe;

// The NFC-e form code (tPag) of a payment kind: "DIN" 01, "CHQ" 02, "CAR" 04 for a registered
// debit card, 03 for another registered card, 99 for an unknown card, "VAL" 05; a kind that is a
// form code of the layout ("15") passes as it is, any other kind ("PRV", "BLT", "DEP", "DPL" ...)
// is 99.
QString DevolveFormaPgtNFCE(TPrepNFe& prep, const QString& sTipPgt, int iCodCard);

// The document made for the invoice iCodFatura of customer iSelCli: true with it in prep
// (iCodDanfeCriada, the header open); false when nothing was made (the reason shown). Asks
// "Deseja identificar o destinatário da NFC-e?" for a customer above 1. A sale enters only when
// bProd.
bool GeraLoteNFCe(TPrepNFe& prep, const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura);

// Inside GeraLoteNFCe's unit of work (or one of their own): one source's lines, each with its own
// discount and its share of the source's general one (a source that is not there throws
// TErroBanco); and the invoice's
// payments, one row per kind, card and approval, added to the document's: the share of them the
// document's total takes (PagamentosNota), so the lines and the discount come first.
void AdcionaOSNFCe(TPrepNFe& prep, int iCodOS, bool bProd, bool bServ);
void AdcionaVendaNFCe(TPrepNFe& prep, int iCodVnd);
void CarregaPgtFatura(TPrepNFe& prep, int iCodFatura);
