#include "ui/FrmCarreg.h"

#include <QBoxLayout>
#include <QLabel>

TFrmCarreg::TFrmCarreg(QWidget* pai) : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmCarreg"));
    setModal(false);
    auto* lay = new QVBoxLayout(this);
    LblCarregando = new QLabel(QStringLiteral("Carregando, aguarde..."), this);
    LblCarregando->setObjectName(QStringLiteral("LblCarregando"));
    QFont f = LblCarregando->font();
    f.setBold(true);
    LblCarregando->setFont(f);
    lay->addWidget(LblCarregando);
}
