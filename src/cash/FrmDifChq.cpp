/*
 * Opens the card dialog's cheque mode under a name of its own.
 */
#include "cash/FrmDifChq.h"

#include "context/Janelas.h"

REGISTRA_JANELA(TFrmDifChq);

TFrmDifChq::TFrmDifChq(TDMPrincipal& principal, QWidget* parent) : TFrmDifCard(principal, parent, true)
{
    setObjectName(QStringLiteral("FrmDifChq"));
}
