#pragma once
// The invoice totals rule (TAB_FATURA's CM_SUB_TOT and CM_TOT_TAL), kept by whoever changes an
// invoice's items or amounts: the invoice window, its loose items, the receiving writers.
class TDMPrincipal;

namespace TotaisFatura {
// Holds the invoice's row for the caller's unit of work while its items or amounts change, so
// two stations changing one invoice at once each work out totals that count the other's change;
// an invoice no longer there (cancelled on another station) throws TErroBanco with its notice.
void Prende(TDMPrincipal& principal, int iCodFatura);
// The invoice's subtotal (its items' values) and total (subtotal + surcharge - discount), worked
// out by the engine in exact decimals. Joins the caller's unit of work; throws TErroBanco.
void Recalcula(TDMPrincipal& principal, int iCodFatura);
} // namespace TotaisFatura
