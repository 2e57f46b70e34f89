/*
 * Runs the recalculation inside the window that shows its progress. The first show queues executa,
 * which passes the five class flags to TRecalcSv and moves the bar from its callback. Success
 * starts Timer1, whose timeout accepts the dialog; a database error shows a message and rejects
 * it.
 */
#include "services/FrmRecalcSv.h"

#include "database/ErroBanco.h"
#include "services/RecalcSv.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRecalcSv);

TFrmRecalcSv::TFrmRecalcSv(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmRecalcSv"));
    setWindowTitle(QStringLiteral("Recalculo"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    Label1 = cria<QLabel>(this, "Label1");
    Label1->setText(QString::fromUtf8("Recalculando o valor dos serviços"));
    Label2 = cria<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("AGUARDE..."));
    ProgressBar1 = cria<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: red; }"));
    ProgressBar1->setTextVisible(false);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label1, 0, Qt::AlignHCenter);
    lay->addWidget(Label2, 0, Qt::AlignHCenter);
    lay->addWidget(ProgressBar1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot, and started only at the end of a successful run, so it merely keeps the
    // finished bar visible for a second.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmRecalcSv::Timer1Timer);
    m_p.LigaPrevineFormHide(this);
}

void TFrmRecalcSv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A later show event must not start a second recalculation.
    if (m_iniciada)
        return;
    m_iniciada = true;
    // Once the window is on the screen, so its progress shows.
    QTimer::singleShot(0, this, &TFrmRecalcSv::executa);
}

void TFrmRecalcSv::executa()
{
    // With iTot 0 the range becomes 0 to 1, because a QProgressBar with the range 0 to 0 shows a
    // busy animation instead of progress.
    ProgressBar1->setRange(0, qMax(iTot, 1));
    ProgressBar1->setValue(0);
    try {
        iFeitos = TRecalcSv::Recalcula(m_p, {bA, bB, bC, bD, bE}, [this](int feitos) {
            // QProgressBar ignores a value above its maximum, so the count is capped: with iTot
            // 10, a count of 12 shows as 10.
            ProgressBar1->setValue(qMin(feitos, ProgressBar1->maximum()));
            // The work blocks the event loop, so pending paints are handled here. User input is
            // held back, so no key or click can close the window halfway.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const TErroBanco& e) {
        // Nothing was written; the services keep their earlier values.
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        reject();
        return;
    }
    Timer1->start();
}

void TFrmRecalcSv::Timer1Timer()
{
    accept();
}
