#include "cash/FrmDifChq.h"

#include "shell/modulo/Janelas.h"

REGISTRA_JANELA(TFrmDifChq);

TFrmDifChq::TFrmDifChq(TDMPrincipal& principal, QWidget* parent) : TFrmDifCard(principal, parent, true)
{
    setObjectName(QStringLiteral("FrmDifChq"));
}
