#include "fiscal/preparacao/RecalculoNFe.h"

#include "fiscal/preparacao/PrepNFe.h"

// Placeholder bodies until the rules are written.
void TRecalculoNFe::RecalculaProd(TRegistroNFe&) {}
void TRecalculoNFe::RecalculaSV(TRegistroNFe&) {}
void TRecalculoNFe::ReCalculaICMSST(TRegistroNFe&, double) {}
void TRecalculoNFe::RecalcICMSInter(TRegistroNFe&) {}
void TRecalculoNFe::VerificaICMS(TRegistroNFe&) {}
