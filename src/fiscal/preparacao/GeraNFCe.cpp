// Placeholder until the NFC-e maker lands.
#include "fiscal/preparacao/GeraNFCe.h"

// Every kind of payment gets the catch-all code 99, whatever the card.
QString DevolveFormaPgtNFCE(TPrepNFe&, const QString&, int) { return QStringLiteral("99"); }
// False tells the caller that no document was made.
bool GeraLoteNFCe(TPrepNFe&, const QString&, bool, bool, int, int) { return false; }
void AdcionaOSNFCe(TPrepNFe&, int, bool, bool) {}
void AdcionaVendaNFCe(TPrepNFe&, int) {}
void CarregaPgtFatura(TPrepNFe&, int) {}
