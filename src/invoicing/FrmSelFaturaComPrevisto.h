#pragma once
// "FATURAS COM RECEBIMENTO PREVISTO": the cash screen's choice of an issued invoice holding a
// planned receipt ("PRV", settled or not), by customer, invoice number and period. The chosen
// invoice's key goes to the main module's iCodFaturaSel (the opener set it to -1) and the window
// closes with OK; it writes nothing else.
#include "invoicing/JanelaListaFaturas.h"

class QLabel;

class TFrmSelFaturaComPrevisto : public TJanelaListaFaturas {
    Q_OBJECT
public:
    explicit TFrmSelFaturaComPrevisto(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmSelFaturaComPrevisto() override;

    QPushButton* BtnSelecionar = nullptr;
    QGroupBox* GrpFaturas = nullptr;
    QLabel* LblAtencao = nullptr;

    TFiltroFaturas Filtro() override;
    // The current row chosen; on an empty list the notice, and the window stays open.
    bool BtnSelecionarClick();

protected:
    void inicia() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
