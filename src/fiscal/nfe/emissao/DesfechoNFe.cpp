#include "fiscal/nfe/emissao/DesfechoNFe.h"

namespace DesfechoNFe {

bool Autoriza(int cStat) { return cStat == 100 || cStat == 150; }

bool Denega(int cStat)
{
    switch (cStat) {
    case 110: case 205: case 233: case 234: case 301: case 302: case 303:
        return true;
    default:
        return false;
    }
}

QString PalavraDoProtocolo(int cStat)
{
    if (Autoriza(cStat))
        return kAutorizado;
    if (Denega(cStat))
        return kDenegado;
    switch (cStat) {
    case 105:
        return kWait;
    case 0:
    case 106:
        return kNaoLocalizado;
    case 204:
        return kDuplicidade;
    default:
        return kCorrigir;
    }
}

} // namespace DesfechoNFe
