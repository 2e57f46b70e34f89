#include "fiscal/preparacao/RegrasICMSNFe.h"

#include "fiscal/preparacao/PrepNFe.h"

// Placeholder bodies until the rules are written.
void TRegrasICMSNFe::PreencheICMS(TRegistroNFe&) {}
void TRegrasICMSNFe::PreencheICMSInter(TRegistroNFe&) {}
void TRegrasICMSNFe::PreencheCFOP(TRegistroNFe&) {}
void TRegrasICMSNFe::PreencheCFOPSV(TRegistroNFe&) {}
void TRegrasICMSNFe::PreencheOrigemPadrao(TRegistroNFe&) {}
double TRegrasICMSNFe::DevolveAlqIcmsST(const TRegistroNFe&) { return 0; }
double TRegrasICMSNFe::DevolveAlqIcmsInterEstadual(const TRegistroNFe&) { return 0; }
void TRegrasICMSNFe::CalculaICMSST(TRegistroNFe&) {}
void TRegrasICMSNFe::CarregaSituTrib(TRegistroNFe&) {}
bool TRegrasICMSNFe::AplicarCST(const QString&) { return false; }
bool TRegrasICMSNFe::AplicarCSOSN(int) { return false; }
bool TRegrasICMSNFe::AplicarCFOP(const QString&) { return false; }
bool TRegrasICMSNFe::ValidaCFOP(const QString&) { return false; }
