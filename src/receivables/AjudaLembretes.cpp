#include "receivables/AjudaLembretes.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace AjudaLembretes {

void Abre(TDMPrincipal& principal)
{
    // The maker's address is a setting; without it nothing is opened.
    const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/video-aula/video-aulas.asp?tema=lembretes"));
    if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
        principal.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
}

QPushButton* CriaBotao(TDMPrincipal& principal, QWidget* janela)
{
    auto* b = new QPushButton(s("Instruções"), janela);
    b->setObjectName(QStringLiteral("BtnInstrucoes"));
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, janela, [&principal] { Abre(principal); });
    return b;
}

} // namespace AjudaLembretes
