/*
 * Turns the shared place form into the pick-up window by fixing bRetirada to true.
 */
#include "fiscal/nfe/preparacao/FrmCadLocRetirada.h"

#include "context/Janelas.h"

REGISTRA_JANELA(TFrmCadLocRetirada);

TFrmCadLocRetirada::TFrmCadLocRetirada(TDMPrincipal& principal, QWidget* parent) : TFrmCadLocalNFe(principal, true, parent)
{
    setObjectName(QStringLiteral("FrmCadLocRetirada"));
}
