#include "ui/FrmEnviandoEmail.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmEnviandoEmail::TFrmEnviandoEmail(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog), m_p(principal)
{
    setObjectName(QStringLiteral("FrmEnviandoEmail"));
    setWindowTitle(QStringLiteral("Enviando E-mail"));
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Enviando e-mail"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);
    lay->addWidget(Label1);
    lay->addWidget(Progress);
    setMinimumWidth(320);
    m_p.LigaPrevineFormHide(this);
}

// The bar counts in kilobytes so that big attachments stay within its int range.
void TFrmEnviandoEmail::SMTPWorkBegin(qint64 total)
{
    m_total = total;
    if (total <= 0)
        return;
    Progress->setRange(0, int(qMax<qint64>(1, total / 1024)));
    Progress->setValue(0);
    update();
}

void TFrmEnviandoEmail::SMTPWork(qint64 enviados)
{
    if (m_total <= 0)
        return;
    Progress->setValue(int(qMin(enviados, m_total) / 1024));
    raise();
}

void TFrmEnviandoEmail::SMTPWorkEnd()
{
    if (m_total > 0)
        Progress->setValue(Progress->maximum());
}

REGISTRA_JANELA(TFrmEnviandoEmail);
