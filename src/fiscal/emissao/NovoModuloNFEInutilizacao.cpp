// Placeholder: replaced by the voiding's own file.
#include "fiscal/emissao/NovoModuloNFE.h"

bool TFrmNovoModuloNFE::InutNFE(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&)
{
    return false;
}
