// Placeholder until the NFC-e send lands.
#include "fiscal/emissao/NovoModuloNFE.h"

bool TFrmNovoModuloNFE::EnviaNFCE(const QString&, int, bool, bool) { return false; }
bool TFrmNovoModuloNFE::ReEnviaNFCE(const QString&, int, bool, bool) { return false; }
