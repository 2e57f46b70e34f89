#pragma once
// The receipts and entries reports (TFrmRelatFinLanc*/TFrmRelatFinReceb* windows and their
// modules TFrmDMRelatFinLanc, TFrmDMRelatFinReceb): for each payment kind one selection of the
// payment rows (with an existing invoice) whose sum is the kind's total, so that a row the list
// leaves out is never in its total. A payment whose customer row is gone still lists, under the
// name on its invoice.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

namespace RelatFin {

enum class TLista { Din, Card, Chq, Blt, Dep, Vale, Cart, Troco, SCard, SChq, SBlt, SDep };

struct TLinha {
    int iCod = 0;       // CODPK
    TCentavos valor;    // VALOR
    QString sNumero;    // NUMERO
    QDate dataPgt, bomPara;
    QString sCliente;   // CLIENTE
    QString sTipo;      // the portfolio's "VENDA" or "OS"
};
struct TListaRel {
    QList<TLinha> linhas;
    TCentavos total; // the sum of the rows
};

// bRecebimentos: the receipts reports (card, cheque, slip and deposit by their good-for date,
// settled; the "s/ baixa" lists not settled) rather than the entries reports (every kind by its
// launch day). bNumero: the entries' order and sale numbers instead of the invoice number.
TListaRel Lista(TDMPrincipal& principal, TLista lista, bool bRecebimentos, const QDate& de, const QDate& ate, bool bNumero = false);
// The section title of a list in the prints.
QString Titulo(TLista lista);
// "Período: DE até ATÉ", or "Na data: DE" for one day.
QString TextoPeriodo(const QDate& de, const QDate& ate);

} // namespace RelatFin
