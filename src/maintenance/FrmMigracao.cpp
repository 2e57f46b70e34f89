/*
 * Runs a list of migration steps one after another behind a modal window with two progress bars.
 * The first show starts a timer, which calls Roda, then aoTerminar, and closes the window with the
 * result. ExecutaLista asks the hooks before and after each step and stops at the first failure.
 * Steps report through the callbacks made by Progresso, which also collect their messages in
 * Informados; lines about rows left behind are then copied to the maintenance log.
 */
#include "maintenance/FrmMigracao.h"

#include "access/Utilitarios.h"
#include "context/DMPrincipal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The general bar counts each step as this many parts, so that it moves with the step's rows.
constexpr int kPartesPorPasso = 1000;

// The lines of a row a step left as it was (or moved with a warning): the support reads them in
// the maintenance log.
bool nomeiaLinhaDeixada(const QString& s)
{
    // The match is on exact wording, including case: a step whose message is reworded without one
    // of these fragments no longer reaches the log.
    for (const char* t : {"deixado como estava", "deixada como estava", "migrado com aviso", "copiada sem itens"})
        if (s.contains(QString::fromUtf8(t)))
            return true;
    return false;
}

} // namespace

// The window flags leave a title bar without a close button. This form only creates the controls;
// the derived class must lay them out.
TFrmMigracao::TFrmMigracao(TDMPrincipal& principal, const QString& sTitulo, TSemLayout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_p(principal)
{
    criaComponentes(sTitulo);
}

TFrmMigracao::TFrmMigracao(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent)
    : TFrmMigracao(principal, sTitulo, TSemLayout{}, parent)
{
    setObjectName(QStringLiteral("FrmMigracao"));
    auto* lay = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(lblGeral), static_cast<QWidget*>(progressGeral), static_cast<QWidget*>(lblFazendo),
                       static_cast<QWidget*>(progressfazendo)})
        lay->addWidget(w);
    for (const char* aviso : {"Por favor não desligue o computador e não feche o sistema.",
                              "Não abra o sistema em nenhum outro computador"}) {
        auto* l = new QLabel(QString::fromUtf8(aviso), this);
        l->setAlignment(Qt::AlignCenter);
        lay->addWidget(l);
    }
    resize(640, 200);
}

void TFrmMigracao::criaComponentes(const QString& sTitulo)
{
    setWindowTitle(sTitulo);
    setModal(true);
    m_p.LigaPrevineFormHide(this);
    const auto barra = [this](const char* nome) {
        auto* b = new QProgressBar(this);
        b->setObjectName(QLatin1String(nome));
        QFont f(QStringLiteral("Tahoma"));
        f.setBold(true);
        b->setFont(f);
        // In Qt a range of 0 to 0 shows a busy indicator, so an idle bar gets 0 to 1.
        b->setRange(0, 1);
        b->setValue(0);
        return b;
    };
    lblGeral = new QLabel(QStringLiteral("Progresso geral"), this);
    lblGeral->setObjectName(QStringLiteral("lblGeral"));
    progressGeral = barra("progressGeral");
    lblFazendo = new QLabel(QStringLiteral("Iniciando processo...."), this);
    lblFazendo->setObjectName(QStringLiteral("lblFazendo"));
    progressfazendo = barra("progressfazendo");
    TimerInicia = new QTimer(this);
    TimerInicia->setObjectName(QStringLiteral("TimerInicia"));
    TimerInicia->setSingleShot(true);
    // With 0 the run starts as soon as control returns to the event loop, not inside showEvent.
    TimerInicia->setInterval(0);
    connect(TimerInicia, &QTimer::timeout, this, [this] {
        TimerInicia->stop();
        bool ok = false;
        try {
            ok = Roda();
        } catch (const std::exception& e) {
            // Whatever a run throws past its steps is its failure: the window still closes.
            sErro = QString::fromUtf8(e.what());
            ok = false;
        }
        // Set before done, because closeEvent refuses to close until then. aoTerminar runs while
        // the window is still open.
        m_terminou = true;
        aoTerminar(ok);
        done(ok ? QDialog::Accepted : QDialog::Rejected);
    });
}

// By default no step is held back. An override that returns false stops the whole list with
// "Processo interrompido.", it does not skip one step.
bool TFrmMigracao::antesDoPasso(const TPassoMigracao&)
{
    return true;
}

// iPasso counts from 1. Step 3 of 10 gives a range of 0 to 10000 and a value of 2000, since two
// steps are complete. The step's own bar goes back to zero.
void TFrmMigracao::MostraGeral(int iPasso, int total)
{
    lblGeral->setText(sFormatoGeral.arg(iPasso).arg(total));
    progressGeral->setRange(0, std::max(1, total * kPartesPorPasso));
    progressGeral->setValue(std::max(0, iPasso - 1) * kPartesPorPasso);
    progressfazendo->setRange(0, 1);
    progressfazendo->setValue(0);
    QCoreApplication::processEvents();
}

// The callbacks keep a pointer to this window, so they must not be used after it is gone. Each one
// lets pending events through to keep the window painted, which is also why closing and Esc are
// blocked during a run.
TProgressoMigracao TFrmMigracao::Progresso(int iPasso)
{
    TProgressoMigracao pr;
    const int base = std::max(0, iPasso - 1) * kPartesPorPasso;
    pr.defineMaximo = [this](int m) {
        progressfazendo->setRange(0, std::max(1, m));
        progressfazendo->setValue(0);
        QCoreApplication::processEvents();
    };
    // "feitos" is the total done so far, not an increment, and is capped at the maximum. In step
    // 3, with 50 of 200 rows done, the general bar shows 2000 + 50 * 1000 / 200 = 2250. The
    // product is taken in 64 bits, since it would overflow an int beyond about two million rows.
    pr.avanca = [this, base](int feitos) {
        const int maximo = progressfazendo->maximum();
        progressfazendo->setValue(std::min(feitos, maximo));
        progressGeral->setValue(base + int(qint64(std::min(feitos, maximo)) * kPartesPorPasso / std::max(1, maximo)));
        QCoreApplication::processEvents();
    };
    pr.informa = [this](const QString& s) {
        lblFazendo->setText(s);
        Informados << s;
        QCoreApplication::processEvents();
    };
    return pr;
}

// aoIniciar comes first because it may still replace m_passos.
bool TFrmMigracao::Migra()
{
    aoIniciar();
    return ExecutaLista(m_passos);
}

bool TFrmMigracao::ExecutaLista(const TPassosMigracao& passos)
{
    m_rodando = true;
    const int n = int(passos.size());
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        const TPassoMigracao& passo = passos[size_t(i)];
        MostraGeral(i + 1, n);
        QString erro;
        try {
            // precisa is consulted only when bPulaDesnecessarios is on; a step without that test
            // always counts as needed.
            const bool bPrecisa = !bPulaDesnecessarios || !passo.precisa || passo.precisa(m_p);
            ok = antesDoPasso(passo);
            if (!ok)
                erro = QStringLiteral("Processo interrompido.");
            else if (bPrecisa)
                ok = passo.executa(m_p, Progresso(i + 1), erro);
        } catch (const std::exception& e) {
            ok = false;
            erro = QString::fromUtf8(e.what());
        }
        // sErro becomes the step's name, a colon and the reason, with a general text when the step
        // gave none. The remaining steps do not run.
        if (!ok) {
            if (erro.isEmpty())
                erro = QStringLiteral("o passo não terminou");
            sErro = passo.sNome + QStringLiteral(": ") + erro;
            break;
        }
        // A step passed over as unnecessary also counts as concluded, so aoConcluir is called for
        // it as well.
        Concluidos << passo.sNome;
        if (aoConcluir)
            aoConcluir(passo);
        // Fills the step's whole share even if it was skipped or reported no progress.
        progressGeral->setValue((i + 1) * kPartesPorPasso);
    }
    // Also done after a failure, so rows left behind by the steps that did run are still logged.
    registraDeixados();
    if (ok && !sConcluido.isEmpty()) {
        lblFazendo->setText(sConcluido);
        lblGeral->setText(sConcluido);
    } else if (!ok) {
        lblFazendo->setText(sErro);
    }
    m_rodando = false;
    return ok;
}

// m_registrados remembers how far Informados was read. It advances past lines that do not match
// and lines whose logging failed, so neither is tried again.
void TFrmMigracao::registraDeixados()
{
    TUtilitarios u(m_p, {});
    // Each line once, however many lists the window runs.
    for (; m_registrados < Informados.size(); ++m_registrados) {
        const QString& s = Informados.at(m_registrados);
        if (!nomeiaLinhaDeixada(s))
            continue;
        try {
            u.RegistraManut(s);
        } catch (const std::exception&) {
            // The list stays in Informados; the log is a copy of it.
        }
    }
}

// Showing the window again after it was hidden does not start a second run.
void TFrmMigracao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    TimerInicia->start();
}

// Removing the close button does not stop closing from the keyboard or the system, so such
// requests are ignored here.
void TFrmMigracao::closeEvent(QCloseEvent* e)
{
    // Only the run closes it: a migration left halfway by hand would look finished.
    if (m_terminou && !m_rodando)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void TFrmMigracao::keyPressEvent(QKeyEvent* e)
{
    // Esc would close the dialog halfway.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}
