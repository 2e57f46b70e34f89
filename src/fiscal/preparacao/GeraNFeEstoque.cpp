/*
 * Both functions return false and leave the preparation as it was.
 */
#include "fiscal/preparacao/GeraNFeEstoque.h"

bool GeraNFeEntrada(TPrepNFe&, int, int)
{
    return false;
}

bool GeraNFeDevolucao(TPrepNFe&, int, int)
{
    return false;
}
