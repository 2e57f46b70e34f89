#include "fiscal/preparacao/PrepNFe.h"

// Placeholder until the party checks are written.
void TPrepNFe::VerificaDestinoNFe() {}
