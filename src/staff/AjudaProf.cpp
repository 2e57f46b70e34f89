/*
 * Builds the help button and appends to its menu an entry that opens a PDF manual in the browser;
 * an invalid URL and a failed opening end in the same warning.
 */
#include "staff/AjudaProf.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/BotaoAjuda.h"

#include <QDesktopServices>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

QToolButton* CriaAjudaPagamentos(TDMPrincipal& principal, QWidget* janela, const QList<QPair<QString, int>>& topicos)
{
    QToolButton* b = CriaBotaoAjuda(principal, janela, topicos, s("Guia de referência"));
    // The action keeps a reference to principal, which must therefore outlive the button.
    b->menu()->addAction(s("Manual detalhado"), b, [&principal] {
        const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/video-aula/profissionais/pdf/prof-especial-pagamentos_a_profissionais.pdf"));
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            principal.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para ver o manual detalhado."), kAviso);
    });
    return b;
}
