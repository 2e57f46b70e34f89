// Placeholder until the NFC-e transmission lands.
#include "fiscal/preparacao/TransmissaoNFCe.h"

void TTransmissaoNFCe::Transmitir(bool, bool) {}
void TTransmissaoNFCe::EnviaPorEmail(bool, bool) {}
void TTransmissaoNFCe::NovoImprimeDanfe() {}
