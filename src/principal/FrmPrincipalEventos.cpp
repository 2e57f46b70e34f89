// The main window while the program runs: the clock, the keys of the window and of the whole
// program, the notices a user may silence and the delayed openers of orders and budgets.
#include "principal/FrmPrincipal.h"
#include "principal/MenuSuporte.h"

#include "context/DMPrincipal.h"
#include "principal/FrmBotoes.h"
#include "principal/FrmStatusBar.h"
#include "products/FilaSufixos.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <QToolButton>

#include <memory>

namespace {

const QString kReiniciar = QStringLiteral("O programa precisa ser reiniciado.");
const qint64 kHorasReinicio = 16;
const qint64 kMinutosLimpeza = 2;

// Sees the keys of every window of the program and the clicks on the main window. Keys are taken
// where they first arrive, at the window of the platform, so each press is seen once whichever
// widget then gets it; none is swallowed.
class TApplicationEvents : public QObject {
public:
    explicit TApplicationEvents(TfrmPrincipal* frm) : QObject(frm), m_frm(frm)
    {
        setObjectName(QStringLiteral("ApplicationEvents1"));
        qApp->installEventFilter(this);
    }
    ~TApplicationEvents() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (obj->isWindowType()) {
                auto* k = static_cast<QKeyEvent*>(e);
                m_frm->ApplicationEvents1ShortCut(janelaDe(static_cast<QWindow*>(obj)),
                                                  QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())));
            }
            break;
        case QEvent::KeyRelease:
            if (obj->isWindowType() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Print
                && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
                m_frm->ApplicationEvents1Message();
            break;
        case QEvent::MouseButtonRelease:
            if (obj == m_frm && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                m_frm->ActEscExecute();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QWidget* janelaDe(QWindow* w)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->windowHandle() == w)
                return t;
        return nullptr;
    }
    TfrmPrincipal* m_frm;
};

QTimer* criaTimer(QObject* dono, const char* nome, int ms, bool singleShot)
{
    auto* t = new QTimer(dono);
    t->setObjectName(QString::fromLatin1(nome));
    t->setInterval(ms);
    t->setSingleShot(singleShot);
    return t;
}

QAction* criaAcao(QWidget* dono, const char* nome, const QKeySequence& tecla)
{
    auto* a = new QAction(dono);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WindowShortcut);
    dono->addAction(a);
    return a;
}

} // namespace

void TfrmPrincipal::CriaEventos()
{
    Agora = [] { return QDateTime::currentDateTime(); };
    Timer1 = criaTimer(this, "Timer1", 1000, false);
    connect(Timer1, &QTimer::timeout, this, &TfrmPrincipal::Timer1Timer);
    Timer1->start();

    ActFechar = criaAcao(this, "ActFechar", QKeySequence(Qt::ALT | Qt::Key_F4));
    ActPesq = criaAcao(this, "ActPesq", QKeySequence(Qt::Key_F2));
    ActEsc = criaAcao(this, "ActEsc", QKeySequence(Qt::Key_Escape));
    ActInfo = criaAcao(this, "ActInfo", QKeySequence(Qt::Key_F6));
    connect(ActFechar, &QAction::triggered, this, &TfrmPrincipal::ActFecharExecute);
    connect(ActPesq, &QAction::triggered, this, &TfrmPrincipal::ActPesqExecute);
    connect(ActEsc, &QAction::triggered, this, &TfrmPrincipal::ActEscExecute);
    connect(ActInfo, &QAction::triggered, this, &TfrmPrincipal::ActInfoExecute);
    ApplicationEvents1 = new TApplicationEvents(this);

    TimerEfetivaOS = criaTimer(this, "TimerEfetivaOS", 750, true);
    timerEfetivaOrc = criaTimer(this, "timerEfetivaOrc", 750, true);
    TimerAbreOrcAvu = criaTimer(this, "TimerAbreOrcAvu", 450, true);
    connect(TimerEfetivaOS, &QTimer::timeout, this, &TfrmPrincipal::TimerEfetivaOSTimer);
    connect(timerEfetivaOrc, &QTimer::timeout, this, &TfrmPrincipal::timerEfetivaOrcTimer);
    connect(TimerAbreOrcAvu, &QTimer::timeout, this, &TfrmPrincipal::TimerAbreOrcAvuTimer);
}

// ---- the clock ------------------------------------------------------------------------------

void TfrmPrincipal::MostraFilaSufixos()
{
    if (!StatusBar || !StatusBar->PnlPesquisa)
        return;
    const QString texto = FilaSufixos::TextoProgresso(FilaSufixos::Progresso());
    StatusBar->PnlPesquisa->setText(texto);
    StatusBar->PnlPesquisa->setVisible(!texto.isEmpty());
}

void TfrmPrincipal::Timer1Timer()
{
    // The PC's time, not the server's.
    const QDateTime agora = Agora();
    if (!bHoraLiga) {
        bHoraLiga = true;
        dHoraLiga = agora;
    }
    if (!bLimpaMemoria) {
        bLimpaMemoria = true;
        dHoraMemoria = agora;
    }
    if (StatusBar) {
        StatusBar->PnlDataHora->setText(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        MostraFilaSufixos();
    }
    if (qAbs(dHoraMemoria.secsTo(agora)) / 60 >= kMinutosLimpeza) {
        // Every two minutes the program gave its working set back to Windows; Linux reclaims an
        // idle process's pages by itself, so the interval only restarts.
        bLimpaMemoria = false;
    }
    if (qAbs(dHoraLiga.secsTo(agora)) / 3600 < kHorasReinicio)
        return;
    // A window still open over the main one may hold unsaved work, which ending the program now
    // would lose: the restart waits for the user to close it.
    if (QApplication::activeModalWidget())
        return;
    Timer1->stop();
    m_p.Mensagens().Informacao(kReiniciar, QStringLiteral("Informação"));
    // The user was told the program must restart: "Deseja finalizar o Sistema?" is not asked.
    FormClose();
}

// ---- the window's keys ----------------------------------------------------------------------

void TfrmPrincipal::ActFecharExecute()
{
    m_p.Mensagens().Informacao(QStringLiteral("Utilize o botão \"SAIR\""), QStringLiteral("Aviso"));
}

void TfrmPrincipal::ActPesqExecute()
{
    // The launcher's product search (its BtnPesquisar click) when the launcher shows the button.
    if (QAbstractButton* b = BTNS ? BTNS->Botao(QStringLiteral("BtnPesquisar")) : nullptr; b && !b->isHidden())
        b->click();
}

void TfrmPrincipal::ActEscExecute()
{
    // The quick-search results panel, once the quick search is there.
    if (auto* pnl = findChild<QWidget*>(QStringLiteral("PnlVisual")); pnl && pnl->isVisible())
        pnl->hide();
}

QString TfrmPrincipal::TextoInfo()
{
    const QChar cr = QLatin1Char('\r');
    const QString versao = StatusBar ? StatusBar->PnlVersao->text() : QString();
    const QString papel = StatusBar ? StatusBar->PnlServidor->text() : QString();
    QString s = m_p.bEmbarcado ? QStringLiteral("Código Zavor:") + QString::number(iCodCliAdm) + versao : versao;
    s += cr + papel + cr;
    // The supported server is Firebird 3.
    s += (m_p.bEmbarcado ? QStringLiteral("Firebird Embutido") : QStringLiteral("Firebird 3.0")) + cr;
    s += QStringLiteral("Data no computador:") + QLocale().toString(m_p.DataServidor(), QLocale::ShortFormat);
    return s;
}

void TfrmPrincipal::ActInfoExecute()
{
    m_p.Mensagens().Informacao(TextoInfo(), windowTitle());
}

// ---- keys of every window -------------------------------------------------------------------

void TfrmPrincipal::ApplicationEvents1ShortCut(QWidget* janela, QKeyCombination tecla)
{
    // Ctrl+W, the re-access popup, belongs to the launcher.
    if (tecla != QKeyCombination(Qt::CTRL | Qt::Key_Y) || !janela)
        return;
    // Brings back a window lost behind others. Hiding it first, as the old program did, would end
    // a modal window's loop and close it with its work.
    if (janela->isMinimized())
        janela->showNormal();
    janela->raise();
    janela->activateWindow();
}

void TfrmPrincipal::ApplicationEvents1Message()
{
    if (Suporte)
        Suporte->TeclaPrintScreen();
}

// ---- notices the user may silence -----------------------------------------------------------

bool TfrmPrincipal::MsgGeralNaoMostrar(int iCodMsg, const QString& sForm, bool bPergunta, const QString& sExpandido,
                                       const QString& sTexto, const QString& sTitulo)
{
    return TNaoMostrar(m_p).MsgGeralNaoMostrar(iCodMsg, sForm, bPergunta, sExpandido, sTexto, sTitulo);
}

bool TfrmPrincipal::NaoMostrar(int iCodMsg, const QString& sForm)
{
    return TNaoMostrar(m_p).NaoMostrar(iCodMsg, sForm);
}

void TfrmPrincipal::MarcaNaoMostrar(int iCodMsg)
{
    TNaoMostrar(m_p).MarcaNaoMostrar(iCodMsg);
}

// ---- delayed openers ------------------------------------------------------------------------

void TfrmPrincipal::AbreDepois(QTimer* timer, const QString& sClasse, bool bPassaChave)
{
    timer->stop();
    // Nothing opens while the window is not built yet.
    std::unique_ptr<QDialog> frm(Janelas::Cria(sClasse, m_p, this));
    if (!frm)
        return;
    if (bPassaChave)
        frm->setProperty("iCodOS", iCodOs);
    frm->exec();
}

namespace {
QTimer* eventosTimerDo(TfrmPrincipal& frm, IJanelaPrincipal::TDocumento documento)
{
    switch (documento) {
    case IJanelaPrincipal::TDocumento::Os: return frm.TimerEfetivaOS;
    case IJanelaPrincipal::TDocumento::Orcamento: return frm.timerEfetivaOrc;
    case IJanelaPrincipal::TDocumento::OrcamentoAvulso: return frm.TimerAbreOrcAvu;
    }
    return nullptr;
}
} // namespace

bool TfrmPrincipal::AgendaAbertura(TDocumento documento, int iCodDocumento)
{
    QTimer* t = eventosTimerDo(*this, documento);
    if (!t)
        return false;
    iCodOs = iCodDocumento;
    bOsVec = false;
    t->start();
    return true;
}

void TfrmPrincipal::AgendaNovo(TDocumento documento, const TClienteEscolhido& para)
{
    bOsVec = true;
    clienteNovo = para;
    if (QTimer* t = eventosTimerDo(*this, documento))
        t->start();
}

std::optional<TClienteEscolhido> TfrmPrincipal::TomaPedidoNovo()
{
    if (!bOsVec)
        return std::nullopt;
    bOsVec = false;
    return clienteNovo;
}

void TfrmPrincipal::TimerEfetivaOSTimer()
{
    AbreDepois(TimerEfetivaOS, QStringLiteral("TFrmOs"), !bOsVec);
}

void TfrmPrincipal::timerEfetivaOrcTimer()
{
    AbreDepois(timerEfetivaOrc, QStringLiteral("TFrmNovoSvOrc"), !bOsVec);
}

void TfrmPrincipal::TimerAbreOrcAvuTimer()
{
    AbreDepois(TimerAbreOrcAvu, QStringLiteral("TFrmNovoSvOrcAvulso"), true);
}
