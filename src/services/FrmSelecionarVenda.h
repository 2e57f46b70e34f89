#pragma once
// "SELECIONAR VENDA": a counter sale chosen by its number, or through the search ("Procurar
// VENDA"). The opener shows it modally and reads the sale chosen afterwards (property escolha, a
// TDocumentoEscolhido).
#include "services/FrmSelOS.h"

class TFrmSelecionarVenda : public TFrmSelDocumento {
    Q_OBJECT
public:
    explicit TFrmSelecionarVenda(TDMPrincipal& principal, QWidget* parent = nullptr);
};
