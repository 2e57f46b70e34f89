/*
 * Registers the walk-in options window and builds its base with bAvulso true.
 */
#include "orders/FrmNovoOptionSvOrcAvulso.h"

#include "context/Janelas.h"

REGISTRA_JANELA(TFrmNovoOptionSvOrcAvulso);

TFrmNovoOptionSvOrcAvulso::TFrmNovoOptionSvOrcAvulso(TDMPrincipal& principal, QWidget* pai) : TFrmNovoOptionSvOrc(principal, pai, true) {}
