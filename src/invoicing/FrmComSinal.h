#pragma once
// "RELAÇÃO DE OS/VENDAS COM SINAL" (TFrmComSinal): the open or cancelled orders and sales with a
// deposit, from which one is paid back through the refund window. The work is TComSinal's
// (invoicing/Sinais.h); the frame is the open list's (invoicing/FrmEmAberto.h).
#include "invoicing/FrmEmAberto.h"
#include "invoicing/Sinais.h"

class TFrmComSinal : public TFrmListaEmAberto {
    Q_OBJECT
public:
    explicit TFrmComSinal(TDMPrincipal& principal, QWidget* parent = nullptr);

    TComSinal& Logica() { return m_logica; }

protected:
    void showEvent(class QShowEvent* e) override;
    bool escolhe(int iLinha) override;

private:
    TComSinal m_logica;
    bool m_mostrada = false;
};
