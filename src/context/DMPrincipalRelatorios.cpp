// Files the printed documents share.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"

#include <QFileInfo>

QString TDMPrincipal::DevolvePathCabecalho() const
{
    // The header designers write the picture under this name; a copy brought over from Windows
    // may carry its name in another case.
    const QString caminho = Instalacao::Arquivo(QStringLiteral("CABECALHO.bmp"));
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

QString TDMPrincipal::DevolvePathLogoNFSE() const
{
    const QString caminho = Instalacao::Arquivo(QStringLiteral("LOGONFSE.bmp"));
    return QFileInfo(caminho).isFile() ? caminho : QString();
}
