#pragma once
// The new unit value of a product line of an order or budget ("Novo valor :"), cut to two
// decimals. Enter takes it as the prompt's choice and closes with OK; Esc and the close shortcut
// cancel.
#include "services/FrmPromptLinhaOs.h"

class TFrmAltValPcOS : public TFrmPromptLinhaOs {
    Q_OBJECT
public:
    explicit TFrmAltValPcOS(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtValor = nullptr;
};
