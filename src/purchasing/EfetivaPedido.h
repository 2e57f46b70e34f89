#pragma once
// "Efetivar" / "Manualmente": a purchase order turned into a purchase entry. The entry (header
// and one line per item with a quantity above 0 whose product still exists, each line's stock
// quantity by the product's conversion of the order's unit, its cost per stock unit) and the
// order's deletion are one unit of work: a failure anywhere leaves the order as it was and no
// entry, no stock moved. The entry's total is the sum of the lines written. The products' prices
// follow afterwards, one product per transaction, from each line's cost per stock unit.
#include "core/Dinheiro.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;

namespace EfetivaPedido {

// "Efetivar" / "Manualmente" of the orders control as a whole: the checks, the invoice number
// (TFrmPedNumNF), the entry, the prices (TFrmValCompra) and the entry opened in TFrmNovoEntradaProd,
// the windows opened by class name. The new entry's key, 0 when none was made.
int Manualmente(TDMPrincipal& dm, QWidget* pai, int iCodPed);

// Steps before the number prompt: the items, their quantities and the confirmation. False (after
// its notice, or a No) when the order is not to be turned into an entry.
bool Confere(TDMPrincipal& dm, int iCodPed);

// Writes the entry and deletes the order, as one unit of work; the new entry's key. Throws
// TErroBanco (nothing written then).
int Efetiva(TDMPrincipal& dm, int iCodPed, const QString& sNumNF);

} // namespace EfetivaPedido

// The price update of 14.135's dialog "VALOR DE COMPRA" over the lines of a new entry.
class TPrecosPedido {
public:
    // The dialog's answers, as its "Salvar" leaves them; bAplica starts set so that the first
    // changed value shows the dialog.
    bool bAplica = true, bAplicaTodos = false, bNaoAplica = false, bNaoAplicaTodos = false;
    bool bManterValorVenda = false, bAtualizarValor = false;

    // Opens the dialog for the product (description, purchase value before and the new one);
    // it sets the six answers above. Left unset, the answers stay as they are.
    std::function<void(TPrecosPedido& precos, const QString& sProduto, double dValorAnt, double dValorNovo)> PedeValorCmp;

    struct TAtual {
        double dValCmp = 0, dPorCmp = 0, dValCusto = 0, dPercent = 0, dValVnd = 0, dDescVrj = 0;
    };
    struct TNovos {
        double dValCmp = 0, dValCusto = 0, dValVnd = 0, dValVrj = 0, dPercent = 0;
    };
    // The new prices for a new purchase value per stock unit, pure: with bManterValorVenda the sale
    // price stays and the profit percentage follows, otherwise the percentage stays. The second
    // sale price is the sale price less its discount, or the sale price when there is none.
    static TNovos Calcula(const TAtual& atual, double dValCmp, bool bManterValorVenda);

    // Walks the entry's lines; returns how many products were written.
    int Atualiza(TDMPrincipal& dm, int iCodNf);

private:
    bool linha(TDMPrincipal& dm, int iCodEst, double dValorNovo);
};
