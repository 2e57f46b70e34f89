#include "fiscal/preparacao/TransmissaoNFe.h"

void TTransmissaoNFe::Transmitir(bool) {}
void TTransmissaoNFe::ConverteProducao() {}
