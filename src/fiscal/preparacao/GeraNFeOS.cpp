#include "fiscal/preparacao/GeraNFeOS.h"

#include "fiscal/preparacao/PrepNFe.h"

// Placeholder until the order's lines are written.
bool GeraNFeOS(TPrepNFe&, int, bool, bool, bool) { return false; }
void AdcionaOS(TPrepNFe&, int, bool, bool, bool) {}
