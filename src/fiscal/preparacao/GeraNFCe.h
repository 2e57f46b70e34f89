#pragma once
// The NFC-e of one invoice being received (the only way an NFC-e is made): one header with the
// NFC-e's own values, one TAB_CTR_NFCE link row per source (the invoice, and the order or the
// sale with -1 in the other), each source's lines added (AdcionaOS, AdcionaVenda: a product or
// service of one unit price met again merged into one line), the invoice's payments declared by
// their NFC-e form (CarregaPgtFatura), and the discount of the sources and the invoice spread
// over the lines to the cent.
//
// The whole NFC-e is one unit of work: a failure half-way leaves nothing. The list is the
// NF-e's ("OS:12;VND:7;", LeListaLoteNFe). The preparation is in NFC-e mode (prep.bNFCe).
#include <QString>

class TPrepNFe;

// The NFC-e form code (tPag) of a payment kind: "DIN" 01, "CHQ" 02, "CAR" 04 for a registered
// debit card, 03 for another registered card, 99 for an unknown card, "VAL" 05, any other kind
// ("PRV", "BLT", "DEP", "DPL" ...) 99. A registered form code ("15") passes as it is.
QString DevolveFormaPgtNFCE(TPrepNFe& prep, const QString& sTipPgt, int iCodCard);

// The document made for the invoice iCodFatura of customer iSelCli: true with it in prep
// (iCodDanfeCriada, the header open); false when nothing was made (the reason shown). Asks
// "Deseja identificar o destinatário da NFC-e?" for a customer above 1. A sale enters only when
// bProd.
bool GeraLoteNFCe(TPrepNFe& prep, const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura);

// Inside GeraLoteNFCe's unit of work: one source's lines (its discount added to prep.dDescSubTotal),
// and the invoice's payments.
void AdcionaOSNFCe(TPrepNFe& prep, int iCodOS, bool bProd, bool bServ);
void AdcionaVendaNFCe(TPrepNFe& prep, int iCodVnd);
void CarregaPgtFatura(TPrepNFe& prep, int iCodFatura);
