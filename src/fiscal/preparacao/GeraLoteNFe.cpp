/*
 * The functions here ignore their arguments and answer with an empty result or false.
 */
#include "fiscal/preparacao/GeraLoteNFe.h"

QList<TEntradaLoteNFe> LeListaLoteNFe(const QString&)
{
    return {};
}

QString MontaListaLoteNFe(const QList<TEntradaLoteNFe>&)
{
    return {};
}

bool GeraLoteNFe(TPrepNFe&, const QString&, bool, bool, bool, int)
{
    return false;
}
