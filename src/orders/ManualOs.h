#pragma once
// The online help of the service-order windows: the topics of the maker's step-by-step manual
// and the reference guides, as the menus of their "Instruções" buttons list them, and the
// button that opens them in the browser.
#include "finance/AjudaFinanceiro.h"

#include <QList>

class QPushButton;
class QWidget;
class TDMPrincipal;

namespace ManualOs {

// One entry of a menu: under the submenu sSubmenu of "Manual passo-a-passo" (empty: in it
// directly), or, with bRaiz, in the menu itself after the manual.
struct TEntrada {
    QString sSubmenu;
    TItemAjuda item;
    bool bRaiz = false;
};

// The manual page of one topic ("/passoapasso/mostrapasso.php?cod=N" on the maker's site).
TItemAjuda Topico(const QString& sTexto, int iTopico);
// The order window's menu, the output options window's and the waiting-vehicles list's.
QList<TEntrada> MenuOs();
// The customer budget window's.
QList<TEntrada> MenuOrcamento();
QList<TEntrada> MenuOpcoesOs();
QList<TEntrada> MenuVeiculosEmEspera();
// The guide about the professionals of an order ("Profissionais" tab).
TItemAjuda GuiaProfissionais();
// The video lesson on printing and e-mailing a budget: the customer budget's, or the walk-in one's.
TItemAjuda GuiaOpcoesOrcamento(bool bAvulso);

// Opens the page in the browser; its notice ("Aviso") when that cannot be done.
void Abre(TDMPrincipal& principal, const TItemAjuda& item);
// The button with the hint "Instruções" (named BtnInstrucoes) and its menu (PopInstrucoes).
QPushButton* CriaBotao(TDMPrincipal& principal, QWidget* pai, const QList<TEntrada>& entradas);

} // namespace ManualOs
