#include "dfe/nfse/RetSitLote.h"

namespace zvnfs {

bool TretSitLote::LerXml()
{
    return false;
}

QString SituacaoEmProcessamento(TnfseProvedor Provedor)
{
    return Provedor == TnfseProvedor::proEquiplano || Provedor == TnfseProvedor::proEL ? QStringLiteral("1")
                                                                                        : QStringLiteral("2");
}

} // namespace zvnfs
