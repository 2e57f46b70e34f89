/*
 * Runs a bulk product operation inside a modal progress window. The first show starts a
 * single-shot timer, which calls `Executa`; that turns the flags into one mode, hands `TVerifProd`
 * three progress callbacks and closes the window with the outcome. The run works on the window's
 * own thread, and the callbacks process pending events to keep it painted. `m_bIniciado` keeps a
 * later show from starting it again, and `m_bTerminado` blocks closing until the run ends.
 */
#include "statistics/FrmVerifProd.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "statistics/VerifProd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmVerifProd);

// Shared by all instances, so a change affects each window shown afterwards.
int TFrmVerifProd::iEsperaMs = 3000;

TFrmVerifProd::TFrmVerifProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmVerifProd"));
    setWindowTitle(s("Verificando produtos"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* lay = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(s("AGUARDE"), this);
    GroupBox1->setObjectName(s("GroupBox1"));
    auto* lg = new QVBoxLayout(GroupBox1);
    lblStatus = new QLabel(s("Verificando produtos..."), GroupBox1);
    lblStatus->setObjectName(s("lblStatus"));
    ProgressBar1 = new QProgressBar(GroupBox1);
    ProgressBar1->setObjectName(s("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    auto* lt = new QHBoxLayout;
    lblTexto = new QLabel(s("Total de produtos não utilizados:"), GroupBox1);
    lblTexto->setObjectName(s("lblTexto"));
    lblTotal = new QLabel(s("0"), GroupBox1);
    lblTotal->setObjectName(s("lblTotal"));
    lt->addWidget(lblTexto);
    lt->addWidget(lblTotal);
    lt->addStretch();
    lg->addWidget(lblStatus);
    lg->addWidget(ProgressBar1);
    lg->addLayout(lt);
    lay->addWidget(GroupBox1);
    resize(354, 97);
}

TFrmVerifProd::~TFrmVerifProd() = default;

void TFrmVerifProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    // A window can be shown more than once; only the first show schedules the run. The timer is
    // tied to `this`, so it doesn't fire if the window is destroyed first.
    if (!m_bIniciado) {
        m_bIniciado = true;
        QTimer::singleShot(iEsperaMs, this, &TFrmVerifProd::Executa);
    }
}

// Refuses the close, with a notice, until the run has ended.
void TFrmVerifProd::closeEvent(QCloseEvent* e)
{
    if (m_bTerminado) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    m_p.Mensagens().Informacao(s("Aguarde o término da verificação."), s("Aviso"));
}

void TFrmVerifProd::reject()
{
    // Esc does not stop a run; only its end closes the window.
    if (m_bTerminado)
        QDialog::reject();
}

void TFrmVerifProd::Executa()
{
    // Also set here, so that a direct call before the window is shown doesn't lead to a second run
    // from `showEvent`.
    m_bIniciado = true;
    using VerifProd::TModo;
    // The first flag that is set wins: inactivate, then delete without movement, then zero.
    // `bGrade` counts only along with `bZeraQtd`, choosing the listed products over all of them;
    // with none of the three set, the listed products are deleted.
    const TModo modo = bInativarSemMov ? TModo::InativaSemMov
                       : bApagaSemMov  ? TModo::ApagaSemMov
                       : bZeraQtd      ? (bGrade ? TModo::ZeraLista : TModo::ZeraTodos)
                                       : TModo::ApagaLista;
    const bool bContagem = modo == TModo::ApagaLista;
    lblTexto->setVisible(bContagem);
    lblTotal->setVisible(bContagem);
    if (modo == TModo::ApagaLista)
        raise();
    VerifProd::TProgresso p;
    // Processing events repaints the label but also delivers clicks and keys in mid-run, which is
    // why `closeEvent` and `reject` test `m_bTerminado`.
    p.texto = [this](const QString& t) {
        lblStatus->setText(t);
        QCoreApplication::processEvents();
    };
    p.passo = [this](int i, int n) {
        iTot = i;
        // A maximum of 0 would turn the bar into a busy indicator, so an empty run uses 1.
        ProgressBar1->setMaximum(std::max(1, n));
        ProgressBar1->setValue(i);
        QCoreApplication::processEvents();
    };
    p.contagem = [this](int n) { lblTotal->setText(QString::number(n)); };
    iTot = 0;
    VerifProd::TVerifProd verif(m_p);
    const VerifProd::TResultado r = verif.Executa(modo, VerifProd::LeChaves(sChaves), p);
    iFeitos = r.iProdutos;
    // Set before `done`, so that closing is no longer refused from here on.
    m_bTerminado = true;
    done(r.bFeito ? QDialog::Accepted : QDialog::Rejected);
}
