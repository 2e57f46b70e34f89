#pragma once
// The CF-e draft of one invoice being received ("SAT" of invoice receiving): one TAB_SAT_CFE row
// "PR", an item per part, service and sale line of the invoice's documents (parts before the
// order's services, in the list's order; each item's taxes from its own rows, the standard rows
// and the SAT fill-in defaults), the invoice's discount and surcharge spread over the items
// (Arredondar), the items' discounts made to add up to the target, and one payment row per kind,
// card and approval.
//
// The documents come as their folders read them (FonteNFe): the fiscal layer stands below the
// cash, the orders and the sales. The whole draft is one unit of work: a failure half-way leaves
// nothing. An invoice has one draft: a second station building it at the same moment waits for
// the first and gets that draft.
#include "core/Dinheiro.h"

#include <QString>
#include <QVariant>

#include <vector>

class TDMPrincipal;

class QWidget;

namespace GeraSAT {

// Cut to iDec + 1 decimals, then to iDec by the even digit: 0.125 → 0.12, 0.135 → 0.14.
double Arredondar(int iDec, double dValor);

// The CF-e code of an invoice payment kind: "DIN" 1, "CHQ" 2, "CAR" 4 for a registered debit
// card, 3 for another registered card, 7 for an unknown card, and 7 for every other kind ("PRV",
// "BLT", "DEP", "VAL", and kinds the table does not know: never the previous group's code).
// sTipoCard is the card's CM_TIP_CARD, null when the card is not registered.
QString DevolveFormaPgtSAT(const QString& sTipPgt, const QVariant& sTipoCard);

// One item as the spreading sees it: its quantity times unit price and what it carries.
struct TItemRateio {
    double dBruto = 0;
    TCentavos vDesc, vOutro;
};
// The discount and surcharge spread by each item's share (truncated to hundredths of a percent);
// the last item takes what the shares leave, so they add up exactly. Nothing when the items'
// value is 0.
void RateiaDescAcresGeral(std::vector<TItemRateio>& itens, TCentavos vDesconto, TCentavos vAcrescimo);
// The items' discounts made to add up to vAlvo: the smallest gives the excess, the largest takes
// what lacks.
void AjustaDesconto(std::vector<TItemRateio>& itens, TCentavos vAlvo);

// The draft for invoice iCodFatura of customer iSelCli (documents of sLista, "OS:12;VND:7;"),
// with the invoice's discount and surcharge: its key, or -1 when nothing was made (told; from
// 2026 on, by the fiscal clock, the CF-e's end: TConfigSAT::RecusaNovoCFe). Asks
// "Deseja identificar o destinatário do SAT CF-e?" for a customer above 1. The invoice's draft
// when it already has one. With pAvisoPadroes (the window that asks), a shop without SAT fill-in
// defaults is offered to make them first (TFrmInfoPreencheNF), unless it asked not to be told.
int Gera(TDMPrincipal& principal, const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura,
         TCentavos vDesconto, TCentavos vAcrescimo, QWidget* pAvisoPadroes = nullptr);

// The CF-e of an invoice that is not detached: its key, 0 when none.
int CFeDaFatura(TDMPrincipal& principal, int iCodFatura);

} // namespace GeraSAT
