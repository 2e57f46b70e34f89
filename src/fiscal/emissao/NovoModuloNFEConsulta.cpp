#include "fiscal/emissao/NovoModuloNFE.h"

QString TFrmNovoModuloNFE::ConsultaLote(const QString&, int) { return {}; }
QString TFrmNovoModuloNFE::ConsultaNFE(const QString&, int) { return {}; }
QString TFrmNovoModuloNFE::DescobreChave(const QString&, int) { return {}; }
