#pragma once
// The company's CNPJ and registration check lives with what the NFS-e families share; this name
// stays for the settings' headers that include it here.
#include "fiscal/nfse/comum/EmitenteNFSe.h"
