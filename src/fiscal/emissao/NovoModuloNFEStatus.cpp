/*
 * StatusSefaz returns at once; the certificate choice and the signature test answer false.
 */
#include "fiscal/emissao/NovoModuloNFE.h"

void TFrmNovoModuloNFE::StatusSefaz() {}
bool TFrmNovoModuloNFE::SelecionaCertificado() { return false; }
bool TFrmNovoModuloNFE::TesteAssinatura() { return false; }
