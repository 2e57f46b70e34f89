#include "purchasing/AjudaPedidos.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Manual.h"

#include <QDesktopServices>
#include <QUrl>

namespace AjudaPedidos {

namespace {
// The manual's topic of purchase orders, the one the sale's options open too.
constexpr int kTopicoPedidos = 131;
} // namespace

void Guia(TDMPrincipal& dm)
{
    const QUrl url = Manual::GuiaReferencia();
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        dm.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
}

void Manual(TDMPrincipal& dm)
{
    const QUrl url = Manual::Pagina(kTopicoPedidos);
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        dm.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
}

} // namespace AjudaPedidos
