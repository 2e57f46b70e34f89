#pragma once
// "PESQUISAR VENDA": counter sales listed by period, status and customer; the one chosen is the
// window's choice (property escolha, a TDocumentoEscolhido).
#include "services/FrmPesquisarOS.h"

class TFrmPesquisarVenda : public TFrmPesquisaDocumento {
    Q_OBJECT
public:
    explicit TFrmPesquisarVenda(TDMPrincipal& principal, QWidget* parent = nullptr);
};
