#pragma once
// What the prompts of an order's lines accept: a product line's new quantity and unit value, and
// a service line's new commission typed as a percentage or as a value. Each check answers the
// notice to show (caption "Aviso") and leaves the value on success; the prompts never close on
// bad input.
#include <QString>

class TPromptsLinhaOs {
public:
    // Any number not below zero.
    static QString ValidaQtd(const QString& sTexto, double& dQtd);
    // The number cut (not rounded) to two decimals: 12,345 gives 12,34.
    static QString ValidaValor(const QString& sTexto, double& dValor);

    // The commission of a service line: the current percentage and the line's value.
    struct TComissao {
        double dValAtu = 0;
        double dValorTot = 0;
        double ValorAtual() const { return dValAtu > 0 ? dValAtu * dValorTot / 100 : 0; }
    };
    // A new percentage, cut to two decimals; no upper limit.
    static QString NovaPorcentagem(const QString& sTexto, double& dNovaCms);
    // A new value, as the percentage of the line's value it is (not cut). A value above the
    // line's value is refused, and so is any value of a line worth nothing, which has no
    // percentage.
    static QString NovoValor(const TComissao& comissao, const QString& sTexto, double& dNovaCms);
};
