#include "dfe/nfse/RetAbrirSessao.h"

namespace zvnfs {

bool TretAbrirSessao::LerXml()
{
    return false;
}

} // namespace zvnfs
