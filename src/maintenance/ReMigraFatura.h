#pragma once
// The re-migration of the utilities window: in a database already moved into the invoice model,
// the orders, budgets, quotes and sales that still carry an older status code are marked
// (CM_RE_MIGRA "S") and converted again as the migration converts them, each one unit of work
// that also takes its mark off; then the later recomputations run over the whole database: the
// sale items' net values, the slip instalments not yet on an invoice, the portfolio invoices,
// the payments' flags and the cash registers. Each recomputation writes only what differs, so a
// second run over the same database writes nothing: a document that already is an item of an
// invoice is never converted twice (it is listed instead), a portfolio's excess gives its
// voucher once, and a register the migration's bleed emptied is not bled again.
#include "maintenance/PassoMigracao.h"

class TDMPrincipal;

namespace ReMigraFatura {

// The marking: "S" on the orders and budgets with "OK" or "PD" and on the sales and quotes with
// "PGO", "CAN", "EFT", "ABE" or "ORC"; "N" on every other row. Only rows whose mark changes are
// written. Returns the rows marked "S".
int Marca(TDMPrincipal& principal);

// The ten steps in their order (each always runs).
TPassosMigracao Passos();

// The end: quote numbers go on after the last sale number (the quote counter is raised to the
// sale counter, never lowered).
void Fim(TDMPrincipal& principal);

} // namespace ReMigraFatura
