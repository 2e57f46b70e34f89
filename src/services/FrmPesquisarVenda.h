#pragma once
// "PESQUISAR VENDA": counter sales listed by period, status and customer; the one chosen goes
// back in TDMPrincipal::iCodVenda and iNumVndOS (the opener sets iCodVenda to 0 first).
#include "services/FrmPesquisarOS.h"

class TFrmPesquisarVenda : public TFrmPesquisaDocumento {
    Q_OBJECT
public:
    explicit TFrmPesquisarVenda(TDMPrincipal& principal, QWidget* parent = nullptr);
};
