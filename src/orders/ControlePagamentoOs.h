#pragma once
// The payment control of a service order (TAB_CTR_PGT, one row per order): what the order owes,
// what was paid and what is left. Written by the order's save and by a budget turned into an
// order, inside the caller's unit of work.
#include <QVariant>
#include <QtGlobal>

class TDMPrincipal;

namespace ControlePagamentoOs {
// The order's row owes the total less what was paid; an order without one gets a new row owing
// the whole total (key from Incrementa). Throws TErroBanco when the engine refuses.
void Grava(TDMPrincipal& principal, int iCodOs, const QVariant& iCodCli, qint64 iTotalCentavos);
} // namespace ControlePagamentoOs
