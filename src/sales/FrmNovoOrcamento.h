#pragma once
// "ORÇAMENTO DE VENDA": the sales-quote window. It is the counter-sale window over the quote's
// record (TOrcamento) with the quote's differences: no payments, invoices, deposits, returns,
// corrections, stock-room requests or fiscal numbers; the validity "Válido até" with its change
// ("Alterar válidade do orçamento", right 141); "Atualizar valor dos produtos"; "Cancelar
// orçamento" (155) and "Reabrir orçamento" (156); and "Converter..." (TConversaoOrcamento), whose
// manual-cash menu is PopEnvCaixa. After a conversion the window shows the last quote, or offers a
// new one when none is left. "Impressão / e-mail" (F9) opens the print options
// TFrmNovoOptionImpVnd by class name on the quote.
#include "sales/FrmNovoVenda.h"
#include "sales/VendaNaJanela.h"

class TOrcamento;

class TFrmNovoOrcamento : public TFrmNovoVenda {
    Q_OBJECT
public:
    explicit TFrmNovoOrcamento(TDMPrincipal& principal, QWidget* parent = nullptr);

    TOrcamento& Orcamento();

    QLineEdit* EdtDatValid = nullptr;  // CM_DAT_VALID, read-only
    QPushButton* Image1 = nullptr;     // "Alterar válidade do orçamento"
    QPushButton* Image5 = nullptr;     // "Atualizar valor dos produtos"
    QPushButton* BtnEnviaCaixa = nullptr; // "Converter..." (the sale's receiving button)

    void Mostra() override;
    void BtnReceberClick() override; // "Converter..."
    void BtnCancelarVendaClick() override;
    void BtnReabrirVendaClick() override;
    void BtnImprimirClick() override;
    void Image1Click();
    void Image5Click();
    // The deliverer's menu opens only on a quote that may change.
    void BtnEntregadorClick() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    // After a conversion: the customer filter off and the last quote, or a new one offered.
    void aposConverter();
    TVendaNaJanela janela();
    // The change guard on the quote shown; refused, the window shows the row it moved to.
    bool podeAlterar();
    bool m_bmsgProd = false; // the first click on the empty grid asked already
};
