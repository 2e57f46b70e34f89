#include "ui/FrmPrompt.h"

#include "context/DMPrincipal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmPrompt::TFrmPrompt(TDMPrincipal& principal, const QString& sObjeto, const QString& sTitulo, QWidget* parent)
    : QDialog(parent), m_p(principal)
{
    setObjectName(sObjeto);
    setWindowTitle(sTitulo);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    GroupBox1 = new QGroupBox(sTitulo, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LblEnter = new QLabel(QStringLiteral("<Enter>"), GroupBox1);
    LblEnter->setObjectName(QStringLiteral("LblEnter"));
    LblEnter->setTextFormat(Qt::PlainText);
    LblEsc = new QLabel(QStringLiteral("<ESC> Cancela"), GroupBox1);
    LblEsc->setObjectName(QStringLiteral("LblEsc"));
    LblEsc->setTextFormat(Qt::PlainText);

    m_campos = new QHBoxLayout;
    auto* dicas = new QHBoxLayout;
    dicas->addWidget(LblEnter);
    dicas->addStretch();
    dicas->addWidget(LblEsc);
    auto* grupo = new QVBoxLayout(GroupBox1);
    grupo->addLayout(m_campos);
    grupo->addLayout(dicas);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GroupBox1);
    principal.LigaPrevineFormHide(this);
}
