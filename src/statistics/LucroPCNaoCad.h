#pragma once
// "RELATÓRIO DE LUCRO POR PRODUTO/PERÍODO": the service-order and counter-sale lines of parts
// outside the register (no product key) in a period, each at its own recorded cost; the totals
// are the sums of the lines listed.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

namespace LucroPCNaoCad {

struct TLinha {
    double dQtd = 0;
    QString sUnidade, sDescricao;
    TCentavos venda, totVnd, compra, totCmp, lucro;
    bool bSemLiquido = false; // no net value: no profit, nothing in the sums
    QString sTipo;            // "ORDEM DE SERVIÇO " or "VENDA "
    int iNumero = 0;
};
struct TResultado {
    QList<TLinha> linhas;
    TCentavos compras, vendas, lucro;
};
// bZero: "Incluir produtos com valor de custo igual a 0,00".
TResultado Calcula(TDMPrincipal& principal, const QDate& de, const QDate& ate, bool bZero);

} // namespace LucroPCNaoCad
