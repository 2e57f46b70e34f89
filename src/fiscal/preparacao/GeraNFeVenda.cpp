#include "fiscal/preparacao/GeraNFeVenda.h"

bool GeraNFeVenda(TPrepNFe&, int, bool)
{
    return false;
}

void AdcionaVenda(TPrepNFe&, int, bool)
{
}
