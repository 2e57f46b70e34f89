#pragma once
// What the portfolio control lists and totals: the orders and counter sales in "CARTEIRA" (one
// customer's or everybody's, in a period or not), the customer's limit and what is used of it,
// and the balance of every customer with a document in portfolio. Amounts in cents, each
// document counted once by what its customer owes: its total (CM_VAL_TOT), an insured order its
// deductible (CM_FRAN_QUIA, listed as "FRANQUIA"), as receiving the portfolio bills it. It only
// reads.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

struct TDocCarteira {
    QString sTipo; // "OS", "FRANQUIA" (an insured order) or "VENDA"
    int iCodPk = 0;
    int iCodCli = 0;
    QString sNumero;
    QString sCliente;
    QString sComplemento; // an order's vehicle and plate, "CPF:" and a sale's CPF
    QDate data;
    TCentavos total;
};

struct TSaldoCarteira {
    int iCodCli = 0;
    QString sRazSoc, sFantasia, sCnpj;
    TCentavos limite, saldo;
};

struct TFiltroCarteira {
    int iCodCli = 1; // 1: every customer
    bool bSemPeriodo = false;
    QDate de, ate;
};

namespace CtrCart {

// The documents of the filter, by date; throws TErroBanco.
QList<TDocCarteira> Documentos(TDMPrincipal& principal, const TFiltroCarteira& filtro);
// "TOTAL": the documents of the filter.
TCentavos Total(TDMPrincipal& principal, const TFiltroCarteira& filtro);
// The customer box: its name and limit; for 1 "TODOS" (only while customer row 1 exists). False
// when there is no such customer.
bool Cliente(TDMPrincipal& principal, int iCodCli, QString& sNome, TCentavos& limite);
// "Utilizado:": all the customer's documents in portfolio, whatever their date.
TCentavos Utilizado(TDMPrincipal& principal, int iCodCli);
// "SALDO POR CLIENTE", by customer code.
QList<TSaldoCarteira> Saldos(TDMPrincipal& principal);
// The balance tab's total: every document in portfolio.
TCentavos SaldoGeral(TDMPrincipal& principal);

} // namespace CtrCart
