#include "fiscal/preparacao/TotaisNFe.h"

#include "fiscal/preparacao/PrepNFe.h"

// Placeholder bodies until the rules are written.
void TTotaisNFe::CalcTotaisNFE() {}
bool TTotaisNFe::DistribuiValor(const QString&, TCentavos) { return false; }
double TTotaisNFe::Arredondar(int, double dValor) { return dValor; }
