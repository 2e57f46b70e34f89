#include "services/FrmPesquisarVenda.h"

#include "context/Janelas.h"

REGISTRA_JANELA(TFrmPesquisarVenda);

TFrmPesquisarVenda::TFrmPesquisarVenda(TDMPrincipal& principal, QWidget* parent)
    : TFrmPesquisaDocumento(principal, TTipoDocumento::Venda, parent)
{
    setObjectName(QStringLiteral("FrmPesquisarVenda"));
    // The sale search takes its period when it is made, the order search when it is shown.
    IniciaPeriodo();
}
