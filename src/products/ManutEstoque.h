#pragma once
// The stock and purchase-entry jobs of the data-repair window: the entries' expenses, the items of
// finished sales, the exit dates of sold items, the entry items' conversion, the price chain of
// every product and the stock recalculation ("Recalcular Estoque").
//
// Each job is one unit of work: it commits once, at its end, so a refusal half-way leaves every
// row as it was and a second run finds nothing to change. The work is set-based where the rule
// allows it, and a row is written only when one of its values changes.
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <stdexcept>

// An entry item the conversion cannot take (its stock quantity is not above 0): nothing written.
class TErroQuantidadeItemNF : public std::runtime_error {
public:
    TErroQuantidadeItemNF() : std::runtime_error("A Quantidade deve ser maior que zero.") {}
};

class TManutEstoque {
public:
    explicit TManutEstoque(QSqlDatabase db) : m_db(std::move(db)) {}

    using Progresso = std::function<void(int feitos, int total)>;

    // The price chain of a product: cost from the purchase and its increase, sale from the cost
    // and the profit, the second price from the sale less its discount; each to the cent
    // (RoundTo2). A value not above 0 leaves the next step on the stored value.
    struct TPrecos {
        double dCmp = 0, dAcrCmp = 0, dCust = 0, dPorLcr = 0, dVnd = 0, dDesVrj = 0, dVrj = 0;
    };
    static TPrecos RecalcProd(TPrecos p);

    // An entry item as its before-post recomputation sees it. Throws TErroQuantidadeItemNF when the
    // stock quantity, as it was, is not above 0.
    struct TItemNF {
        double dQtdPec = 0, dQtdEntr = 0, dQtdConv = 0;
        QString sFatConv;
        double dValUni = 0, dTotFrete = 0, dTotOutros = 0, dTotSeguro = 0, dTotDesc = 0, dTotIcmsSt = 0;
        double dValTot = 0, dCustoUni = 0, dCustoTot = 0;
    };
    static TItemNF CalculaItemNF(TItemNF i);

    // Each answers the rows it changed; throws TErroBanco (everything undone) when the engine
    // refuses.
    int RecalcDespEntrada(const Progresso& progresso = {});
    int VerificaBaixaEstoque(const Progresso& progresso = {});
    int DataSaiItemVnd(const Progresso& progresso = {});
    int CalcFatorConv(const Progresso& progresso = {}); // also TErroQuantidadeItemNF
    int RecalcProdutos(const Progresso& progresso = {});
    int Manut(const Progresso& progresso = {});

private:
    QSqlDatabase m_db;
};
