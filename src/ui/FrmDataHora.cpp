#include "ui/FrmDataHora.h"

#include "ui/Editores.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QGroupBox>

namespace {
bool enter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}
} // namespace

TFrmDataHora::TFrmDataHora(TDMPrincipal& principal, QWidget* parent)
    : TFrmPrompt(principal, QStringLiteral("FrmDataHora"), QStringLiteral("DATA E HORA"), parent)
{
    DataPick = new TEditData(GroupBox1);
    DataPick->setObjectName(QStringLiteral("DataPick"));
    DataPick->installEventFilter(this);
    HoraPick = new TEditHora(GroupBox1);
    HoraPick->setObjectName(QStringLiteral("HoraPick"));
    HoraPick->installEventFilter(this);
    Campos()->addWidget(DataPick, 1);
    Campos()->addWidget(HoraPick, 1);
    setTabOrder(DataPick, HoraPick);
}

void TFrmDataHora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    DataPick->setFocus();
}

bool TFrmDataHora::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        if (o == DataPick)
            return DataPickKeyPress(static_cast<QKeyEvent*>(e));
        if (o == HoraPick)
            return HoraPickKeyPress(static_cast<QKeyEvent*>(e));
    }
    return QDialog::eventFilter(o, e);
}

bool TFrmDataHora::DataPickKeyPress(QKeyEvent* e)
{
    if (!enter(e))
        return false;
    HoraPick->setFocus();
    return true;
}

bool TFrmDataHora::HoraPickKeyPress(QKeyEvent* e)
{
    if (!enter(e))
        return false;
    accept();
    return true;
}
