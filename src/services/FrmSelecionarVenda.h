#pragma once
// "SELECIONAR VENDA": a counter sale chosen by its number, or through the search ("Procurar
// VENDA"). The opener sets TDMPrincipal::iCodVenda to 0, shows it modally and reads iCodVenda
// (above 0: chosen) and iNumVndOS afterwards.
#include "services/FrmSelOS.h"

class TFrmSelecionarVenda : public TFrmSelDocumento {
    Q_OBJECT
public:
    explicit TFrmSelecionarVenda(TDMPrincipal& principal, QWidget* parent = nullptr);
};
