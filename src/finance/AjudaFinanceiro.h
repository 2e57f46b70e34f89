#pragma once
// The instructions button of the finance registers: a menu of pages of the maker's site (the
// step-by-step manual at a topic, the reference guide, the video lessons), each opened in the
// browser, or its notice under "Aviso" when that fails.
#include <QList>
#include <QString>

class QPushButton;
class QWidget;
class TDMPrincipal;

struct TItemAjuda {
    QString sTexto;
    QString sCaminho; // on the maker's site (Instalacao::PaginaDoSite)
    QString sFalha;
};
// A submenu of items; with an empty title the items stand in the menu itself.
struct TGrupoAjuda {
    QString sTitulo;
    QList<TItemAjuda> itens;
};

namespace AjudaFinanceiro {
TItemAjuda PassoAPasso(const QString& sTexto, int iTopico);
TItemAjuda GuiaDeReferencia();
// The video lesson of the finance registers; bSemEspaco: the notice writes "videoaula".
TItemAjuda VideoAula(const QString& sTexto, bool bSemEspaco);
// "Instruções", named BtnInstrucoes, with the menu PopInstrucoes.
QPushButton* CriaBotao(TDMPrincipal& principal, QWidget* janela, const QList<TGrupoAjuda>& grupos);
} // namespace AjudaFinanceiro
