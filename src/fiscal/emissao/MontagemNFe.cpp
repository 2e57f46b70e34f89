/*
 * MontaNFE raises std::runtime_error on each call, so it never returns normally.
 */
#include "fiscal/emissao/NovoModuloNFE.h"

#include <stdexcept>

void TFrmNovoModuloNFE::MontaNFE(int, TModoEnvioNFe) { throw std::runtime_error("MontaNFE"); }
