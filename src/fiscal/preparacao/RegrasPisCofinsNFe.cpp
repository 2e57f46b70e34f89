#include "fiscal/preparacao/RegrasPisCofinsNFe.h"

#include "fiscal/preparacao/PrepNFe.h"

// Placeholder bodies until the rules are written.
void TRegrasPisCofinsNFe::PreenchePIS(TRegistroNFe&) {}
void TRegrasPisCofinsNFe::PreencheCOFINS(TRegistroNFe&) {}
void TRegrasPisCofinsNFe::PreenchePISSV(TRegistroNFe&) {}
void TRegrasPisCofinsNFe::PreencheCOFINSSV(TRegistroNFe&) {}
