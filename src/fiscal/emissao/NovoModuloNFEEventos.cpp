// Placeholder: replaced by the events' own file.
#include "fiscal/emissao/NovoModuloNFE.h"

bool TFrmNovoModuloNFE::CancelarNFe(const QString&, const QString&, const QString&, const QString&, QString&) { return false; }
bool TFrmNovoModuloNFE::CartaDeCorrecao(const QString&, const QString&, const QString&, const QString&, QString&) { return false; }
