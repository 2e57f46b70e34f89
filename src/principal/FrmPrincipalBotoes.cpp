// The main window's side of the launcher: the docked launcher after a login, and the re-access
// popup that Ctrl+W opens over whatever window is active.
#include "principal/FrmPrincipal.h"

#include "context/DMPrincipal.h"
#include "principal/FrmBotoes.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

namespace {

// Ctrl+W in any window of the program. Keys are taken where they first arrive, at the window of
// the platform, so that each press is seen once whichever widget then gets it.
class TAtalhoReacesso : public QObject {
public:
    explicit TAtalhoReacesso(TfrmPrincipal* frm) : QObject(frm), m_frm(frm)
    {
        setObjectName(QStringLiteral("AtalhoReacesso"));
        qApp->installEventFilter(this);
    }
    ~TAtalhoReacesso() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !obj->isWindowType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_W || (k->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || k->isAutoRepeat())
            return false;
        m_frm->AbreReacesso();
        return true;
    }

private:
    TfrmPrincipal* m_frm;
};

} // namespace

void TfrmPrincipal::LigaLancador()
{
    new TAtalhoReacesso(this);
}

void TfrmPrincipal::AjustaBtnsAba()
{
    if (!BTNS)
        return;
    BTNS->DesativaAbas(m_p.iCodUsr);
    BTNS->AjustaBtnsAba();
}

void TfrmPrincipal::AjustaBotoesLogin()
{
    // A failed start ends at the first activation; nobody signed in, nothing to lay out.
    if (!BTNS || m_p.bProblemas || m_p.bScriptsOnly)
        return;
    BTNS->AplicaUsuario();
    QTabWidget* abas = BTNS->pgControlPrinc;
    for (int i = 0; i < abas->count(); ++i)
        if (abas->isTabVisible(i)) {
            abas->setCurrentIndex(i);
            break;
        }
}

void TfrmPrincipal::AbreReacesso()
{
    TDMPrincipal& p = m_p;
    if (p.bHotBar) {
        p.Mensagens().Informacao(QStringLiteral("Feche a janela atual antes de utilizar a função (CTRL + W) novamente."),
                                 QStringLiteral("Aviso"));
        return;
    }
    p.bHotBar = true;
    QPointer<QWidget> ativa = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    p.AlphaBlend(ativa, true);
    const auto restaura = qScopeGuard([&] {
        if (ativa)
            p.AlphaBlend(ativa, false);
        p.bHotBar = false;
    });
    TFrmBotoes popup(p, this);
    popup.DefineBotoes();
    popup.bReacesso = true;
    popup.BtnLogOff->hide();
    popup.btnMinimizar->hide();
    popup.BtnFechar->hide();
    popup.exec();
}
