/*
 * A small progress dialog runs the checklist renumbering of TManut after it is first shown, then
 * accepts itself. A zero-delay timer joins showEvent to Executa, and the job's progress callback
 * drives the bar.
 */
#include "database/FrmManut.h"

#include "database/Manut.h"
#include "shell/Cadastro.h"
#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmManut);

TFrmManut::TFrmManut(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmManut"));
    setWindowTitle(QString::fromUtf8("Manutenção"));
    m_p.LigaPrevineFormHide(this);
    LblProcesso = cria<QLabel>(this, "LblProcesso");
    ProgressBar1 = cria<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 0);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblProcesso);
    lay->addWidget(ProgressBar1);
    resize(420, 90);
}

void TFrmManut::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; the flag keeps a later show event from queuing the job
    // again.
    if (m_iniciou)
        return;
    m_iniciou = true;
    // The job starts once the window is on the screen, so its progress shows.
    QTimer::singleShot(0, this, &TFrmManut::Executa);
}

void TFrmManut::Executa()
{
    if (bAjustaChkPer) {
        LblProcesso->setText(QStringLiteral("Manut. CheckList"));
        TentaCadastro(m_p, [this] {
            TManut(m_p.DBAUTO()).AjustaChkPer([this](int feitos, int total) {
                ProgressBar1->setRange(0, total);
                ProgressBar1->setValue(feitos);
                // Repaints the bar during the job, while clicks and keys wait, so the user cannot
                // act on the window in mid-transaction.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        });
    }
    accept();
}
