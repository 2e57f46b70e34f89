#include "ui/RegrasDeTela.h"

#include "ui/Grades.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QWindow>

namespace {

// The boxes whose value the wheel turns.
bool giraComRoda(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

bool temFocoDentro(const QWidget* w)
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// ---- the calling window ----

// The program's windows, the one last shown or activated first.
QList<QPointer<QWidget>>& recentes()
{
    static QList<QPointer<QWidget>> l;
    return l;
}

// A window that may call a dialog: a frame of its own, or modal.
bool podeChamar(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::Tool:
        return w->isModal();
    default:
        break;
    }
    if (w->testAttribute(Qt::WA_ShowWithoutActivating) || (w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return false;
    return w->isModal() || !(w->windowFlags() & Qt::FramelessWindowHint);
}

// Its native window is asked to map: a window in its own Show event (a preparation asking its
// first question as it shows) is not there yet, and a window manager keeps nothing over a window
// it does not manage, so a dialog transient for it opens behind a caller that stays on top.
bool naTela(const QWidget* w)
{
    const QWindow* j = w->windowHandle();
    return j && j->isVisible();
}

void vemAFrente(QWidget* w)
{
    QList<QPointer<QWidget>>& l = recentes();
    l.removeIf([w](const QPointer<QWidget>& p) { return !p || p == w; });
    l.prepend(w);
}

void sai(QWidget* w)
{
    recentes().removeIf([w](const QPointer<QWidget>& p) { return !p || p == w; });
}

// `w` is `ancestral` or was opened over it (its parent or transient parent, at any depth).
bool descendeDe(const QWidget* w, const QWidget* ancestral)
{
    if (w == ancestral)
        return true;
    const QWindow* jw = w->windowHandle();
    const QWindow* ja = ancestral->windowHandle();
    if (jw && ja && ja->isAncestorOf(jw, QWindow::IncludeTransients))
        return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->window() == ancestral)
            return true;
    return false;
}

// A dialog shows: over the calling window.
void poeSobreQuemChama(QWidget* w)
{
    const bool bModal = w->isModal();
    if (!bModal && w->windowType() != Qt::Dialog && w->windowType() != Qt::Sheet)
        return;
    QWindow* janela = w->windowHandle();
    QWidget* chama = TRegrasDeTela::JanelaQueChama(w);
    QWindow* sobre = chama ? chama->windowHandle() : nullptr;
    if (!janela || !sobre)
        return;
    QWindow* atual = janela->transientParent();
    if (atual == sobre)
        return;
    // A parent over the caller (a window the caller opened) is kept; so is a modeless dialog's own.
    if (atual && (!bModal || sobre->isAncestorOf(atual, QWindow::IncludeTransients)))
        return;
    janela->setTransientParent(sobre);
}

// ---- titles ----

// What a title bar keeps besides the title: the icon, the buttons and the margins.
constexpr int kMolduraDoTitulo = 100;

// A dialog narrower than its title (bold, as title bars draw it) is widened to it, as far as its
// screen goes; a window that shows nothing of its own (opacity 0) or has no frame is left alone.
void tituloInteiro(QWidget* janela)
{
    if (!qobject_cast<QDialog*>(janela) || janela->windowTitle().isEmpty() || janela->windowOpacity() == 0.0
        || (janela->windowFlags() & Qt::FramelessWindowHint) || (janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    QFont negrito = janela->font();
    negrito.setBold(true);
    int quer = QFontMetrics(negrito).horizontalAdvance(janela->windowTitle()) + kMolduraDoTitulo;
    if (const QScreen* tela = janela->screen())
        quer = qMin(quer, tela->availableGeometry().width());
    if (janela->width() >= quer)
        return;
    if (janela->maximumWidth() < quer)
        janela->setMaximumWidth(quer);
    janela->resize(quer, janela->height());
}

// ---- masks ----

// The box holds no typed character: it shows what its mask shows when empty.
bool mascaraVazia(const QLineEdit* e)
{
    if (e->inputMask().isEmpty())
        return false;
    QLineEdit vazia;
    vazia.setInputMask(e->inputMask());
    return e->displayText() == vazia.displayText();
}

} // namespace

QWidget* TRegrasDeTela::JanelaQueChama(const QWidget* exceto)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == exceto)
        modal = nullptr;
    for (const QPointer<QWidget>& p : recentes()) {
        QWidget* w = p.data();
        if (!w || w == exceto || !w->isVisible() || !naTela(w) || (exceto && descendeDe(w, exceto)))
            continue;
        // A window the modal one on top blocks calls nothing.
        if (modal && !descendeDe(w, modal))
            continue;
        return w;
    }
    if (modal)
        return modal;
    QWidget* ativa = QApplication::activeWindow();
    return ativa && ativa != exceto ? ativa : nullptr;
}

TRegrasDeTela::TRegrasDeTela(QObject* pai) : QObject(pai)
{
    setObjectName(QStringLiteral("RegrasDeTela"));
}

bool TRegrasDeTela::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Polish:
        // Qt gives a wheel focus to the box under the pointer before anyone sees the wheel.
        if (giraComRoda(objeto)) {
            auto* w = static_cast<QWidget*>(objeto);
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
        }
        break;
    case QEvent::Wheel:
        // Ignored and taken: the application passes a wheel nobody accepted on to the parent.
        if (giraComRoda(objeto) && !temFocoDentro(static_cast<QWidget*>(objeto))) {
            evento->ignore();
            return true;
        }
        break;
    case QEvent::Show:
        if (auto* grade = qobject_cast<QTableView*>(objeto))
            TitulosInteiros(grade);
        else if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow()) {
            // Sent before the window is mapped: the manager reads the transient parent as it maps.
            auto* w = static_cast<QWidget*>(objeto);
            tituloInteiro(w);
            poeSobreQuemChama(w);
            if (podeChamar(w))
                vemAFrente(w);
        }
        break;
    case QEvent::WindowTitleChange:
        // A title given once the window is up (as it shows, or later) is kept whole too.
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow() && static_cast<QWidget*>(objeto)->isVisible())
            tituloInteiro(static_cast<QWidget*>(objeto));
        break;
    case QEvent::WindowActivate:
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow() && podeChamar(static_cast<QWidget*>(objeto)))
            vemAFrente(static_cast<QWidget*>(objeto));
        break;
    case QEvent::Hide:
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow())
            sai(static_cast<QWidget*>(objeto));
        break;
    case QEvent::MouseButtonRelease:
        if (auto* e = qobject_cast<QLineEdit*>(objeto);
            e && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && !e->hasSelectedText() && mascaraVazia(e))
            e->setCursorPosition(0);
        break;
    default:
        break;
    }
    return false;
}
