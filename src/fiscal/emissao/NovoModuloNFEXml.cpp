/*
 * The generators, the loader and ImprimirNFE answer false without touching a file, so
 * EnviarNFEporEmail stops with its warning at GeraXmlComProtocolo.
 */
#include "fiscal/emissao/NovoModuloNFE.h"

bool TFrmNovoModuloNFE::GeraXmlComProtocolo(const QString&, const QString&, int) { return false; }
bool TFrmNovoModuloNFE::GeraXmlSemProtocolo(const QString&, const QString&, int) { return false; }
bool TFrmNovoModuloNFE::CarregaXML(int) { return false; }
bool TFrmNovoModuloNFE::ImprimirNFE(int, bool, const QString&) { return false; }
QString TFrmNovoModuloNFE::LerDadoXMLcarregado(const QString&) { return {}; }
