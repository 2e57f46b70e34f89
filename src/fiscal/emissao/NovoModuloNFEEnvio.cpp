/*
 * EnviaNFE answers false for any document and sends nothing.
 */
#include "fiscal/emissao/NovoModuloNFE.h"

bool TFrmNovoModuloNFE::EnviaNFE(const QString&, int) { return false; }
