/*
 * Builds the manual's page addresses from fixed paths on the configured site.
 */
#include "context/Manual.h"

#include "core/Instalacao.h"

#include <QUrlQuery>

namespace {
QUrl manualPaginaDoSite(const QString& caminho, const QUrlQuery& consulta = {})
{
    // An invalid address is returned untouched, without the query, so callers can still test
    // isValid.
    QUrl url = Instalacao::PaginaDoSite(caminho);
    if (url.isValid() && !consulta.isEmpty())
        url.setQuery(consulta);
    return url;
}
} // namespace

QUrl Manual::Pagina(int iTopico)
{
    QUrlQuery consulta;
    // Topic 12, for example, ends the address with "?cod=12".
    consulta.addQueryItem(QStringLiteral("cod"), QString::number(iTopico));
    return manualPaginaDoSite(QStringLiteral("/passoapasso/mostrapasso.php"), consulta);
}

QUrl Manual::GuiaReferencia()
{
    return manualPaginaDoSite(QStringLiteral("/video-aula/video-aulas.asp"));
}
