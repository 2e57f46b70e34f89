/*
 * Turns the order window into the budget window: the constructor relabels inherited buttons and
 * hides order-only controls, and the click overrides send cancel and reopen to StatusOs(),
 * conversion to a replaceable callback and printing to an options window. Conversion and printing
 * first check that a budget is loaded and not yet converted. The handlers work on the record held
 * by Logica() and reload the window after acting on it.
 */
#include "orders/FrmNovoSvOrc.h"

#include "orders/StatusOs.h"
#include "orders/VisaoGeralOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

REGISTRA_JANELA(TFrmNovoSvOrc);

TFrmNovoSvOrc::TFrmNovoSvOrc(TDMPrincipal& principal, QWidget* pai) : TFrmNovoSvOrc(principal, pai, TOs::Orcamento) {}

TFrmNovoSvOrc::TFrmNovoSvOrc(TDMPrincipal& principal, QWidget* pai, TOs::TTipo tipo)
    : TFrmOs(principal, pai, tipo), m_pOrc(principal)
{
    setObjectName(QStringLiteral("FrmNovoSvOrc"));
    setWindowTitle(s("ORÇAMENTO DE SERVIÇO"));
    LblLocalizar->setText(s("Localizar Orç Nº:"));
    LblRotuloNumero->setText(s("Orçamento Nº:"));
    ChkboxOsCli->setText(s("&Visualizar somente Orçamentos desse cliente"));

    // The order's status buttons serve the budget's: cancel, reopen and the conversion.
    BtnCancVenda = BtnCancelarOS;
    // BtnCancVenda and BtnCancelarOS are now one widget, so whatever is done through either
    // pointer shows on both; the same holds for the next two pairs.
    BtnCancVenda->setObjectName(QStringLiteral("BtnCancVenda"));
    BtnCancVenda->setText(s("Cancelar"));
    btnReabrirVnd = BtnReabrirOS;
    btnReabrirVnd->setObjectName(QStringLiteral("btnReabrirVnd"));
    btnReabrirVnd->setText(s("Reabrir"));
    Btnpgto = BtnEnviaCaixa;
    Btnpgto->setObjectName(QStringLiteral("Btnpgto"));
    Btnpgto->setText(s("Transformar em OS"));
    // Alt+R runs the conversion only while its button is offered.
    auto* actPgt = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), this);
    connect(actPgt, &QShortcut::activated, this, [this] {
        if (Btnpgto->isVisible() && Btnpgto->isEnabled())
            BtnEnviaCaixaClick();
    });

    // The customer's order report stays reachable by Alt+L with its button hidden.
    BtnRelatOS->hide();
    auto* actRelat = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
    // A hidden button fails isVisible(), so only isEnabled() decides here; the walk-in window
    // disables the button and thereby turns Alt+L off.
    connect(actRelat, &QShortcut::activated, this, [this] {
        if (BtnRelatOS->isEnabled())
            BtnRelatOSClick();
    });

    // What belongs to an order only: correction, the invoice, the block switch, receiving and
    // product returns.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCorrigir, BtnConcluirCorrecao, BtnVisualizarFatura, BtnBloqOS})
        w->hide();
    BtnBloqOS->setEnabled(false);
    // Nor does a budget leave the shop or carry fiscal documents: no exit date, no NF numbers.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtDatSai, EdtHorSai, EdtNumNF, EdtNumNFE, EdtNumNFCE})
        w->hide();
    // These captions are matched by their exact text, so a caption reworded in the base window
    // would stay visible beside its hidden field.
    for (QLabel* l : TabGeral->findChildren<QLabel*>())
        if (l->text() == s("Saída:") || l->text() == s("NFS-e:") || l->text() == s("NF-e:") || l->text() == s("NFC-e:"))
            l->hide();
    for (QWidget* aba : std::initializer_list<QWidget*>{TabRecebimentos, TabDevolucoes}) {
        // Removing a tab shifts the later indexes, so each position is looked up afresh;
        // removeTab() does not delete the page, and its pointer stays valid.
        const int i = PageControl->indexOf(aba);
        if (i >= 0)
            PageControl->removeTab(i);
    }
}

TFrmNovoSvOrc::TEfetiva& TFrmNovoSvOrc::EfetivaPadrao()
{
    // Built on the first call, so another source file can register its conversion during static
    // initialisation, whatever the order.
    static TEfetiva efetiva;
    return efetiva;
}

void TFrmNovoSvOrc::BtnCancelarOSClick()
{
    // Taking the focus first lets a line edit still being typed in emit editingFinished before the
    // status changes.
    BtnCancVenda->setFocus();
    StatusOs().CancelarOrcamento();
    recarregaTudoDe();
}

void TFrmNovoSvOrc::BtnReabrirOSClick()
{
    btnReabrirVnd->setFocus();
    StatusOs().ReabrirOrcamento();
    recarregaTudoDe();
}

void TFrmNovoSvOrc::BtnEnviaCaixaClick()
{
    TOs& orc = Logica();
    if (!orc.TemOS())
        return;
    Btnpgto->setFocus();
    if (orc.OrcEfetivado(orc.Codigo())) {
        orc.OrcJaEfetivado();
        recarregaTudoDe();
        return;
    }
    // -- conversion into a service order: the logic and its dialogs are TEfetivaOrc's --
    const TEfetiva efetiva = Efetiva ? Efetiva : EfetivaPadrao();
    // Calling an empty std::function would throw, so having neither callback ends in a notice.
    if (!efetiva) {
        m_pOrc.Mensagens().Aviso(Janelas::kIndisponivel, QStringLiteral("Aviso"));
        return;
    }
    efetiva(*this);
    recarregaTudoDe();
    // -- end of conversion --
}

void TFrmNovoSvOrc::BtnImprimirClick()
{
    TOs& orc = Logica();
    if (!orc.TemOS())
        return;
    if (orc.OrcEfetivado(orc.Codigo())) {
        orc.OrcJaEfetivado();
        recarregaTudoDe();
        return;
    }
    BtnImprimir->setFocus();
    if (!salvaAntesDe(s("Antes de imprimir é necessário salvar a Orçamento. Deseja salvar agora?")))
        return;
    if (orc.NaoAprovado()) {
        m_pOrc.Mensagens().Aviso(s("Você não pode imprimir uma Orçamento marcado como \"NÃO APROVADO\", desmarque essa opção antes de "
                                   "imprimir."),
                                 QStringLiteral("Aviso"));
        return;
    }
    // Changes still pending must be stored before preparation; if that fails, no options window
    // opens.
    if (orc.Pendente() && !salvaComLinhasDe()) {
        mostraDe();
        return;
    }
    // The code is kept before preparing and reloading, so the options window and the final
    // abreDe() get the same budget.
    const int cod = orc.Codigo();
    if (!orc.PreparaImpressao()) {
        recarregaTudoDe();
        return;
    }
    recarregaTudoDe();
    abreOpcoesImpressao(cod);
    abreDe(cod);
}

void TFrmNovoSvOrc::abreOpcoesImpressao(int iCodOs)
{
    // The walk-in window overrides this to open its own options class and pass the typed e-mail
    // too.
    abreAjudanteDe(QStringLiteral("TFrmNovoOptionSvOrc"), {{"iCodOS", iCodOs}});
}
