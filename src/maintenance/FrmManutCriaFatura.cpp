/*
 * Runs one of three invoice jobs in a progress window: the steps it was given, a full re-migration
 * or a portfolio recalculation. The base's timer calls Roda, which picks the job from the two
 * flags, and each job ends in the base's ExecutaLista. A failure leaves its reason in sErro, which
 * aoTerminar shows. Executa runs the same job directly, without the timer, the closing notices or
 * the closing of the window.
 */
#include "maintenance/FrmManutCriaFatura.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "database/UnitOfWork.h"
#include "maintenance/MigraFatura.h"
#include "maintenance/ReMigraFatura.h"
#include "money/MigraFaturaPagamentos.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmManutCriaFatura);

// Starts with an empty list, for callers that set a flag before the run. With no flag set, an
// empty list ends at once as a success.
TFrmManutCriaFatura::TFrmManutCriaFatura(TDMPrincipal& principal, QWidget* parent)
    : TFrmManutCriaFatura(principal, TPassosMigracao{}, parent)
{
}

TFrmManutCriaFatura::TFrmManutCriaFatura(TDMPrincipal& principal, TPassosMigracao passos, QWidget* parent)
    : TFrmMigracao(principal, QString::fromUtf8("ATUALIZAÇÃO - 2014.09.08-A"), TSemLayout{}, parent)
{
    setObjectName(QStringLiteral("FrmManutCriaFatura"));
    DefinePassos(std::move(passos));
    bPulaDesnecessarios = true;
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QString::fromUtf8("MANUTENÇÃO DE ATUALIZAÇÃO"), this);
    grupo->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* g = new QVBoxLayout(grupo);
    // The base made these four controls as children of the window and, with TSemLayout, placed
    // them nowhere; here they move into the group.
    for (QWidget* w : {static_cast<QWidget*>(lblGeral), static_cast<QWidget*>(progressGeral), static_cast<QWidget*>(lblFazendo),
                       static_cast<QWidget*>(progressfazendo)}) {
        w->setParent(grupo);
        g->addWidget(w);
    }
    raiz->addWidget(grupo);
    cxLabel1 = new QLabel(QString::fromUtf8("Por favor não desligue o computador e não feche o sistema."), this);
    cxLabel2 = new QLabel(QString::fromUtf8("Não abra o sistema em nenhum outro computador"), this);
    for (QLabel* l : {cxLabel1, cxLabel2}) {
        l->setAlignment(Qt::AlignCenter);
        raiz->addWidget(l);
    }
    // Replaces the base's interval of 0, so the warnings can be read before the work begins.
    TimerInicia->setInterval(1500);
    // Passes on only the step's name. aoConcluirPasso is looked up at each call, so it may be set
    // after construction.
    aoConcluir = [this](const TPassoMigracao& passo) {
        if (aoConcluirPasso)
            aoConcluirPasso(passo.sNome);
    };
    resize(520, 220);
}

// bRemigrar wins if both flags are set.
bool TFrmManutCriaFatura::Roda()
{
    if (bRemigrar)
        return remigra();
    return bRecalcCarteira ? recalcCarteiras() : Migra();
}

bool TFrmManutCriaFatura::recalcCarteiras()
{
    // The older program's portfolio markers ("DPL" on a document the migration converted) would
    // count twice beside the instalments copied onto the portfolio invoice: they go first. A "DPL"
    // payment of today's model is a portfolio payment the shop took, and stays.
    lblFazendo->setText(QStringLiteral("Recalculo de Carteiras"));
    // The work below blocks the event loop, so the new text is painted first.
    QCoreApplication::processEvents();
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        TMigraFaturaPagamentos(m_p).ApagaCarteiraAntiga();
        // The removal is committed before the recalculation starts, so it stays done if a later
        // step fails. If the removal itself fails, no step runs.
        uow.Confirma();
    } catch (const std::exception& e) {
        sErro = QString::fromUtf8(e.what());
        return false;
    }
    return ExecutaLista(PassosRecalculoCarteiras());
}

// The order matters: Marca marks the rows, the steps convert them, and Fim runs only after every
// step ended well. An exception from Fim is not caught here; the timer's handler in the base turns
// it into a failure, while a caller of Executa receives it.
bool TFrmManutCriaFatura::remigra()
{
    lblGeral->setText(QStringLiteral("Progresso Geral - Calculando extimativa"));
    lblFazendo->setText(QStringLiteral("Calculando extimativa"));
    QCoreApplication::processEvents();
    try {
        ReMigraFatura::Marca(m_p);
    } catch (const std::exception& e) {
        // Nothing is converted before every row is marked.
        sErro = QString::fromUtf8(e.what());
        return false;
    }
    if (!ExecutaLista(ReMigraFatura::Passos()))
        return false;
    ReMigraFatura::Fim(m_p);
    return true;
}

// Success is announced only outside scripts-only mode and outside the recalculation, but a failure
// is shown in those modes too. bAvisaFim off silences both.
void TFrmManutCriaFatura::aoTerminar(bool ok)
{
    if (!bAvisaFim)
        return;
    if (ok) {
        if (!m_p.bScriptsOnly && !bRecalcCarteira)
            m_p.Mensagens().Informacao(QString::fromUtf8("Processo de atualização concluído."), QStringLiteral("Aviso"));
    } else {
        m_p.Mensagens().Aviso(QString::fromUtf8("A atualização não foi concluída:\r") + sErro, QStringLiteral("Aviso"));
    }
}
