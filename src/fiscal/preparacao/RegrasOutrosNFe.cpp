#include "fiscal/preparacao/RegrasOutrosNFe.h"

#include "fiscal/preparacao/PrepNFe.h"

// Placeholder bodies until the rules are written.
void TRegrasOutrosNFe::PreencheIPI(TRegistroNFe&) {}
void TRegrasOutrosNFe::PreencheCombustivel(TRegistroNFe&) {}
void TRegrasOutrosNFe::PreencheISSQN(TRegistroNFe&) {}
void TRegrasOutrosNFe::NumeroParaOrigens() {}
