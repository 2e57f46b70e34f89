#include "ui/BotaoAjuda.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QDesktopServices>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

QToolButton* CriaBotaoAjuda(TDMPrincipal& principal, QWidget* janela, const QList<int>& topicos)
{
    QList<QPair<QString, int>> nomeados;
    for (int t : topicos)
        nomeados.append({QStringLiteral("Passo-a-passo %1").arg(t), t});
    return CriaBotaoAjuda(principal, janela, nomeados, QStringLiteral("Vídeo aula"));
}

QToolButton* CriaBotaoAjuda(TDMPrincipal& principal, QWidget* janela, const QList<QPair<QString, int>>& topicos, const QString& sVideo)
{
    auto* b = new QToolButton(janela);
    b->setObjectName(QStringLiteral("BtnAjuda"));
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Instruções"));
    b->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("PopAjuda"));
    // The maker's web address is a setting; the pages' paths are the program's.
    auto abre = [&principal](const QString& caminho, const QString& falha) {
        const QUrl url = Instalacao::PaginaDoSite(caminho);
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            principal.Mensagens().Aviso(falha, kAviso);
    };
    for (const auto& [nome, t] : topicos)
        menu->addAction(nome, b, [abre, t = t] {
            abre(QStringLiteral("/passoapasso/passoapasso.php?id=%1").arg(t), QStringLiteral("Não foi possível abrir o manual passo-a-passo."));
        });
    menu->addAction(sVideo, b, [abre] {
        abre(QStringLiteral("/video-aula/video-aulas.asp"),
             QStringLiteral("Não foi possível abrir o browser(navegador) para assistir a video aula."));
    });
    b->setMenu(menu);
    return b;
}
