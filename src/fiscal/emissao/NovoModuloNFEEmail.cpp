#include "fiscal/emissao/NovoModuloNFE.h"

bool TFrmNovoModuloNFE::EnviarNFEporEmail(int, const QString&) { return false; }
