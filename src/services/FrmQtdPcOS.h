#pragma once
// "QUANTIDADE": the new quantity of a product line of an order or budget. Enter takes it as the
// prompt's choice and closes with OK; Esc cancels; the close shortcut does nothing.
#include "services/FrmPromptLinhaOs.h"

class TFrmQtdPcOS : public TFrmPromptLinhaOs {
    Q_OBJECT
public:
    explicit TFrmQtdPcOS(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtQtd = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
};
