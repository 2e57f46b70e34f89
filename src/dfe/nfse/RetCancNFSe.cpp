#include "dfe/nfse/RetCancNFSe.h"

namespace zvnfs {

bool TretCancNFSe::LerXml()
{
    return false;
}

bool TretCancNFSe::Cancelada() const
{
    return InfCanc.DataHora > 0 || InfCanc.Sucesso == QLatin1String("S");
}

bool TretSubsNFSe::LerXml()
{
    return false;
}

} // namespace zvnfs
