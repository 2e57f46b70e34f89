#include "online/PaginaFabricante.h"

#include "core/Instalacao.h"

#include <QDesktopServices>

namespace PaginaFabricante {

namespace {

bool web(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

bool sobHost(const QString& host, const QUrl& dono)
{
    const QString d = dono.host().toLower();
    return web(dono) && (host == d || host.endsWith(QLatin1Char('.') + d));
}

} // namespace

QUrl DoServico(const QString& sCaminho)
{
    QString base = Instalacao::Config(QStringLiteral("Suporte/Host")).toString().trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url = QUrl::fromUserInput(base + sCaminho);
    return base.isEmpty() || !web(url) ? QUrl() : url;
}

QUrl DoFabricante(const QString& sEndereco)
{
    const QUrl url(sEndereco.trimmed(), QUrl::StrictMode);
    if (!web(url) || !url.userInfo().isEmpty())
        return {};
    const QString host = url.host().toLower();
    if (!sobHost(host, Instalacao::PaginaDoSite(QStringLiteral("/"))) && !sobHost(host, DoServico(QStringLiteral("/"))))
        return {};
    return url;
}

bool Abre(const QString& sEndereco)
{
    const QUrl url = DoFabricante(sEndereco);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace PaginaFabricante
