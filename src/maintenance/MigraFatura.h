#pragma once
// The move of a database of the older program's model into the invoice model: every order, sale
// and loose receipt with payments becomes an item of an invoice (its own, or its customer's
// portfolio invoice "CARTEIRA" when it was paid on account), the sale items take their cancelled
// quantities and net values, the older returns and portfolio instalments are copied, the
// portfolios balanced, the payments' flags settled and every cash register bled and closed.
//
// Each step walks only what is still older and not yet done. One document (a register, a
// return, an instalment, a customer's portfolio) is one unit of work whose marker in
// TAB_MIGRA_FATURA is written in the same transaction, a few units to a commit: a run stopped
// anywhere loses at most the units of its last commit, whole, and a rerun carries on from there
// without doubling an invoice, a payment, a return or an instalment. Orders, sales and loose
// receipts go a run of documents at a time, set-wise: the run's invoices, items, payments, change
// and markers are one transaction, with the rows, keys and numbers one document at a time gives;
// the sale items are changed one by one and marked a run at a time. A row that breaks a rule (a
// sale item whose sale has no value to share a discount over, a return of a sale that is gone) is
// left as it was, marked as refused and listed through the progress's lines.
#include "maintenance/PassoMigracao.h"

#include <QString>

#include <functional>

class QSqlDatabase;
class TDMPrincipal;

// The steps in their order: orders, budgets, sale kinds, sale items, sales, loose receipts,
// returns, slip instalments and portfolio invoices, portfolio instalments, portfolio
// recalculation, payment flags, cash registers, quote numbering.
TPassosMigracao PassosMigracaoFatura();
// Only the portfolio recalculation of the customers listed in TAB_AUX_CARTEIRA (the repair of the
// older instalments starts it once they are copied).
TPassosMigracao PassosRecalculoCarteiras();

namespace MigraFatura {

// Balances one customer's portfolio invoice (the first "CARTEIRA" of the customer): unsettled
// cash becomes planned, the totals are its items plus its surcharge, what it still owes is one
// planned receipt dated today, and an overpayment not yet given back is one purchase voucher,
// recorded against the invoice (TAB_VALE_CARTEIRA) so that a later recalculation gives none for
// it. Runs in the caller's unit of work; returns the rows it wrote (0 when all was in order).
int RecalculaCarteira(TDMPrincipal& principal, int iCodCli);
// The same over every customer of TAB_AUX_CARTEIRA, in the caller's unit of work.
int RecalculaCarteirasListadas(TDMPrincipal& principal);

// Bleeds and closes one cash register as the migration does (its cash to bank account 1 as a
// settled receivable, its cards to their operators' accounts, its cheques to account 1, its
// control row closed with the amounts bled), in the caller's unit of work.
void FechaCaixa(TDMPrincipal& principal, int iCodCxa);

// The balance of a register: cash, card and cheque in cents.
struct TSaldoCaixa {
    qint64 din = 0, card = 0, chq = 0;
};
TSaldoCaixa TotaisCaixa(TDMPrincipal& principal, int iCodCxa);

// Called with the step's marker and the unit's key just before each commit; a test stops a run
// there by throwing, as a crash would.
std::function<void(const QString& sPasso, int iChave)>& AntesDeConfirmar();
// Units of work to a commit (5,000): the documents of one run of the order, sale and receipt steps.
int& UnidadesPorCommit();
// The order, sale and receipt steps convert one document at a time, as the re-migration does,
// instead of a run at once (false); a test compares the two.
bool& UmDocumentoPorVez();

// The re-migration's hooks. One order (bVenda false) or counter sale converted into its invoice as
// the migration converts it, in the caller's unit of work; and a run with the stock triggers the
// migration's document steps switch off, switched on again whatever happens.
void ConverteDocumento(TDMPrincipal& principal, bool bVenda, int iChave);
void SemGatilhosDeEstoque(TDMPrincipal& principal, const std::function<void()>& f);
// A statement with the migration's marks put in (the stored codes and {NOMECARTEIRA}), and the
// kind a counter sale takes ("VENDA" when paid or returned, else "ORÇAMENTO") as an expression
// over the sale aliased V.
QString ComCodigos(const QString& sql);
QString TipoVendaSql(const QSqlDatabase& db);

} // namespace MigraFatura
