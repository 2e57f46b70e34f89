#include "ui/FrmData.h"

#include "ui/Editores.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QGroupBox>

TFrmData::TFrmData(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent)
    : TFrmPrompt(principal, QStringLiteral("FrmData"), sTitulo, parent)
{
    DatePick = new TEditData(GroupBox1);
    DatePick->setObjectName(QStringLiteral("DatePick"));
    DatePick->installEventFilter(this);
    Campos()->addWidget(DatePick);
}

void TFrmData::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    DatePick->setFocus();
}

bool TFrmData::eventFilter(QObject* o, QEvent* e)
{
    if (o == DatePick && e->type() == QEvent::KeyPress)
        return DatePickKeyPress(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

bool TFrmData::DatePickKeyPress(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (!DatePick->ConfirmaDigitado())
        return true; // a typed date that does not exist: the field stays marked, the dialog open
    accept();
    return true;
}
