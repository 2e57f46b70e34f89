#pragma once
// " RELATÓRIO DE LUCRO POR PRODUTOS / PERÍODO ( VENDA X COMPRA ) - PEPS": the profit of each
// registered product with outputs (HIST_SAI) in a period, every unit sold charged at the unit
// cost of the purchase entry (TAB_ITE_NF) it came from, first in first out. Each product's
// outputs and entries since the first are read once, in order, and walked in memory; sales
// before the period use up the oldest entries without counting. The window (TFrmLucroPC) and
// its print module (TFrmDMImpLucroPc) show the same result.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;

namespace LucroPC {

struct TSaida {
    QDate data;
    double dQtd = 0;
    double dValLiq = 0; // the net value of the line
};
struct TEntrada {
    double dQtd = 0;
    double dCustoUni = 0;
};
struct TCaminho {
    double dLucro = 0, dCompras = 0;
};

// The first-in-first-out walk: outputs (positive quantities, by date) against entries (by date
// and item), counting only the outputs dated from de to ate. Output units beyond the entries, and
// entry units left over, count nothing; an entry of 0 is passed over and a negative one adds its
// share and leaves the output that much more to match. Exact, nothing rounded.
TCaminho Caminha(const QList<TSaida>& saidas, const QList<TEntrada>& entradas, const QDate& de, const QDate& ate);

struct TLinha {
    int iCodEst = 0;
    QString sUnidade, sDescricao, sCodFor, sCodAut;
    double dQtdEst = 0;
    double dVendido = 0; // the period's outputs
    double dFaltou = 0;  // a negative stock turned positive
    TCentavos compras, vendas, lucro;
};
struct TResultado {
    QList<TLinha> linhas;
    double dVendido = 0;
    TCentavos compras, vendas, lucro;
};

// The products with outputs in the period, by description; progresso(i, n) after each product.
TResultado Calcula(TDMPrincipal& principal, const QDate& de, const QDate& ate,
                   const std::function<void(int i, int n)>& progresso = {});

// The outputs of one product in the period as the details grid shows them.
struct TDetalhe {
    QString sTipo, sNumero, sCliente;
    double dQtd = 0;
    QDate data;
};
QList<TDetalhe> Detalhes(TDMPrincipal& principal, int iCodEst, const QDate& de, const QDate& ate);

} // namespace LucroPC
