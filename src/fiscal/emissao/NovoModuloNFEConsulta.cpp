/*
 * The three lookups answer an empty string, ChaveRepetida reports no key as repeated, and
 * GravaAutorizacao returns without storing anything.
 */
#include "fiscal/emissao/NovoModuloNFE.h"

QString TFrmNovoModuloNFE::ConsultaLote(const QString&, int) { return {}; }
QString TFrmNovoModuloNFE::ConsultaNFE(const QString&, int) { return {}; }
QString TFrmNovoModuloNFE::DescobreChave(const QString&, int) { return {}; }
bool TFrmNovoModuloNFE::ChaveRepetida(const QString&, int, const QString&) { return false; }
void TFrmNovoModuloNFE::GravaAutorizacao(int, const TProtocoloAutorizacao&) {}
