#include "services/FrmSelecionarVenda.h"

#include "context/Janelas.h"

REGISTRA_JANELA(TFrmSelecionarVenda);

TFrmSelecionarVenda::TFrmSelecionarVenda(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelDocumento(principal, TTipoDocumento::Venda, parent)
{
    setObjectName(QStringLiteral("FrmSelecionarVenda"));
}
