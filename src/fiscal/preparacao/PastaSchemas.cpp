#include "fiscal/preparacao/PastaSchemas.h"

// Placeholder until the schemas ship with the program.
bool PastaSchemas(IMensagens&) { return false; }
