#pragma once
// Deposits paid in advance (sinal) on an open order, deductible or counter sale. A deposit is an
// invoice of kind "SINAL" whose one item is the document; the document stays "EM ABERTO". One
// document has at most one deposit invoice: a further deposit reopens it, and its total follows
// the document's.
//
// When the document is invoiced for good, the final invoice takes the deposit's payments, each
// remembering the deposit invoice it came from (CM_COD_FATURA_SINAL). They keep their processed
// state, cash day and finance rows, so the cash register is never touched twice. Cancelling the
// final invoice hands them back; its conclusion removes the emptied deposit invoices and clears
// the documents' deposit amount (CM_VAL_SINAL). Every function joins the caller's unit of work.
#include "invoicing/EmAberto.h"

#include "core/Dinheiro.h"

#include <QtGlobal>

class TDMPrincipal;
class QString;

class TSinais {
public:
    // The deposit invoice of the document ("OS" and "FRANQUIA" under the order's key, "VENDA"
    // under the sale's); -1 when there is none.
    static int FaturaSinal(TDMPrincipal& principal, const QString& sTipo, int iCodPK);
    // VerificaTemSinal: the document's deposit invoice (-1 when none). While the document is open
    // the invoice follows it: a changed total is stored with the document's customer, and its
    // item takes the same value.
    static int VerificaTemSinal(TDMPrincipal& principal, const QString& sTipo, int iCodPK);
    // AjustaSinalOrigem: the amount paid on the deposit written on every order and sale of the
    // invoice's items.
    static void AjustaSinalOrigem(TDMPrincipal& principal, int iCodFatura, TCentavos sinal);
    // VerificaSinais: the payments of the deposit invoices of the invoice's orders and sales (a
    // loose receipt never has one) moved into it. Nothing for a deposit invoice itself. How many
    // deposit invoices gave payments.
    static int VerificaSinais(TDMPrincipal& principal, int iCodFatura);
    // The carried payments back to their deposit invoices (receiving or the invoice cancelled).
    static void DevolveSinais(TDMPrincipal& principal, int iCodFatura);
    // The conclusion of the final invoice: the deposit invoices it emptied are deleted and their
    // documents' deposit amount is 0.
    static void ConcluiSinais(TDMPrincipal& principal, int iCodFatura);
};

// "RELAÇÃO DE OS/VENDAS COM SINAL" without its widgets (TFrmComSinal shows it): the open or
// cancelled orders and sales that have a deposit invoice, with what was paid on it. A deposit is
// paid back through the refund window of customer returns.
class TComSinal : public TListaEmAberto {
public:
    explicit TComSinal(TDMPrincipal& principal) : TListaEmAberto(principal) {}

    static QString SqlComSinal();
    void filtra() override;
    // "Estornar selecionado", a double click or Enter: the refund window opened on the row's
    // deposit, then the list read again. False on an empty selection.
    bool Estorna(int iLinha);
};
