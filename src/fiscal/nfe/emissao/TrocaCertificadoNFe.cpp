#include "fiscal/nfe/emissao/TrocaCertificadoNFe.h"

#include <QList>

namespace TrocaCertificadoNFe {
namespace {
QList<TOuvinte>& ouvintes()
{
    static QList<TOuvinte> lista;
    return lista;
}
} // namespace

void Registra(TOuvinte ouvinte)
{
    ouvintes().append(ouvinte);
}

void Avisa()
{
    for (TOuvinte o : ouvintes())
        o();
}

} // namespace TrocaCertificadoNFe
