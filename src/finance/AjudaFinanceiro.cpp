#include "finance/AjudaFinanceiro.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QDesktopServices>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

namespace AjudaFinanceiro {

TItemAjuda PassoAPasso(const QString& sTexto, int iTopico)
{
    return {sTexto, QStringLiteral("/passoapasso/passoapasso.php?id=%1").arg(iTopico), s("Não foi possível abrir o manual passo-a-passo.")};
}

TItemAjuda GuiaDeReferencia()
{
    return {s("Guia de referência"), QStringLiteral("/guia-de-referencia/financeiro-cadastros"),
            s("Não foi possível abrir o guia de referência.")};
}

TItemAjuda VideoAula(const QString& sTexto, bool bSemEspaco)
{
    return {sTexto, QStringLiteral("/video-aula/video-aulas.asp?tema=financeiro-cadastros"),
            bSemEspaco ? s("Não foi possível abrir o browser(navegador) para assistir a videoaula.")
                       : s("Não foi possível abrir o browser(navegador) para assistir a video aula.")};
}

QPushButton* CriaBotao(TDMPrincipal& principal, QWidget* janela, const QList<TGrupoAjuda>& grupos)
{
    auto* b = new QPushButton(s("Instruções"), janela);
    b->setObjectName(QStringLiteral("BtnInstrucoes"));
    b->setAutoDefault(false);
    auto* menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("PopInstrucoes"));
    // The maker's web address is a setting; the pages' paths are the program's.
    auto abre = [&principal](const TItemAjuda& item) {
        const QUrl url = Instalacao::PaginaDoSite(item.sCaminho);
        if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
            principal.Mensagens().Aviso(item.sFalha, kAviso);
    };
    for (const TGrupoAjuda& g : grupos) {
        QMenu* alvo = g.sTitulo.isEmpty() ? menu : menu->addMenu(g.sTitulo);
        for (const TItemAjuda& item : g.itens)
            alvo->addAction(item.sTexto, b, [abre, item] { abre(item); });
    }
    b->setMenu(menu);
    return b;
}

} // namespace AjudaFinanceiro
