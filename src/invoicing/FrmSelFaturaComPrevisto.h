#pragma once
// "FATURAS COM RECEBIMENTO PREVISTO": the cash screen's choice of an issued invoice holding a
// planned receipt ("PRV", settled or not), by customer, invoice number and period. The chosen
// invoice's key is the window's choice (property escolha) and the window closes with OK; it
// writes nothing.
#include "invoicing/JanelaListaFaturas.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <optional>

class QLabel;

class TFrmSelFaturaComPrevisto : public TJanelaListaFaturas {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelFaturaComPrevisto(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmSelFaturaComPrevisto() override;

    QPushButton* BtnSelecionar = nullptr;
    QGroupBox* GrpFaturas = nullptr;
    QLabel* LblAtencao = nullptr;

    TFiltroFaturas Filtro() override;
    // The current row chosen; on an empty list the notice, and the window stays open.
    bool BtnSelecionarClick();
    // The invoice chosen; empty until one is.
    std::optional<int> Fatura() const { return m_fatura; }
    QVariant Escolha() const { return Janelas::Variante(m_fatura); }

protected:
    void inicia() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::optional<int> m_fatura;
};
