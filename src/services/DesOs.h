#pragma once
// The discount of a service order or budget: a general discount over the whole order, or a
// differentiated one on its products and on its services, within the discount limit of the user
// who gives it. Storing one writes the order row, the net value of every line and, for an order
// (not a budget), its payment-control row, all in one transaction.
//
// General and differentiated discounts exclude each other. A line's net value is its total less
// its share of the differentiated discount of its kind, so a general discount leaves profit and
// commissions, computed on the net values, as they were.
#include "core/Dinheiro.h"

#include <QString>

class TDMPrincipal;

class TDesOs {
public:
    TDesOs(TDMPrincipal& principal, int iCodOS, bool bOrc) : m_p(principal), m_iCodOS(iCodOS), m_bOrc(bOrc) {}

    // The order row as stored (zeros when it is not there).
    struct TOrdem {
        bool bExiste = false;
        int iCodCli = 0;
        QString sStatus;
        TCentavos dValPcs, dValSvs; // products and services totals
        TCentavos dValDes;          // general discount
        TCentavos dDesPc, dDesSv;   // differentiated discounts
        TCentavos dValTot;          // to be paid
        TCentavos Bruto() const { return dValPcs + dValSvs; }
    };
    TOrdem LeOrdem();

    // What the window shows on opening: the gross total (as the stored total plus every
    // discount), the two box totals and the two current differentiated discounts.
    void Abre();
    TCentavos dTotOS, dTotPC, dTotSV, dDescPc, dDescSV;

    enum class TCaixa { Geral, Produtos, Servicos };
    TCentavos TotalDaCaixa(TCaixa caixa) const;

    // The text of a box's "Desconto de:" for the percentage typed: box total x percentage / 100
    // as "#,##0.00", "0,00" for a blank. False (the text untouched) when it is not a number.
    bool DescontoPorPorcentagem(TCaixa caixa, const QString& sPorc, QString& sDesconto) const;
    // The same for an amount typed: the amount itself. False for text that is not a number.
    static bool DescontoPorValor(const QString& sValor, QString& sDesconto);

    // "Lançar desconto" of a box, with the text of its "Desconto de:". Every check runs before
    // anything is written; true when the discount was stored (the notice of success shown).
    bool LancaDesconto(TCaixa caixa, const QString& sDescontoDe);

    // False (with its notice) when the order's status forbids changes.
    bool PodeAlterarOS(const QString& sStatus);
    // The net values of the product, respectively service, lines from the order row as stored.
    void RecalcLiqPc();
    void RecalcLiqSv();

    int CodOS() const { return m_iCodOS; }
    bool Orcamento() const { return m_bOrc; }

private:
    void recalcLiq(bool bProdutos);
    void ajustaControlePagamento(const TOrdem& ordem);

    TDMPrincipal& m_p;
    int m_iCodOS;
    bool m_bOrc;
};
