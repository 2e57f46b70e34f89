// Placeholder until the NFC-e assembly lands.
#include "fiscal/emissao/NovoModuloNFE.h"

#include "fiscal/core/ZvDFeException.h"

void TFrmNovoModuloNFE::MontaNFCE(int, bool) { throw EZvNFeException(QStringLiteral("NFC-e")); }
