// The orders and sales with a deposit, and the way to pay one back.
#include "invoicing/FrmComSinal.h"

#include "core/Utf8.h"

#include <QShowEvent>

REGISTRA_JANELA(TFrmComSinal);

TFrmComSinal::TFrmComSinal(TDMPrincipal& principal, QWidget* parent)
    : TFrmListaEmAberto(principal, parent, m_logica, "FrmComSinal", s("RELAÇÃO DE OS/VENDAS COM SINAL"),
                        s("Estornar selecionado"), true),
      m_logica(principal)
{
    m_logica.pai = this;
}

void TFrmComSinal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    filtra();
}

bool TFrmComSinal::escolhe(int iLinha)
{
    // The list stays open after a refund: it is read again instead.
    m_logica.Estorna(iLinha);
    return false;
}
