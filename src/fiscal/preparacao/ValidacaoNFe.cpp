#include "fiscal/preparacao/ValidacaoNFe.h"

#include "fiscal/preparacao/PrepNFe.h"

// Placeholder until the party checks are written.
bool TValidacaoNFe::ValidaDestinario() { return false; }
bool TValidacaoNFe::ValidaRetiradaEntrega() { return false; }
bool TValidacaoNFe::ValidaTransporte() { return false; }
