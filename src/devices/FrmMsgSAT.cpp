#include "devices/FrmMsgSAT.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgSAT);
REGISTRA_JANELA(TFrmMsgRetornoSAT);

TFrmMsgSAT::TFrmMsgSAT(TDMPrincipal& principal, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMsgSAT"));
    setWindowTitle(QStringLiteral("SAT"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* lay = new QHBoxLayout(this);
    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    lay->addWidget(figura);
    PANEL = new QLabel(this);
    PANEL->setObjectName(QStringLiteral("PANEL"));
    PANEL->setAlignment(Qt::AlignCenter);
    PANEL->setMinimumSize(320, 60);
    QFont f = PANEL->font();
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    PANEL->setFont(f);
    lay->addWidget(PANEL, 1);
    principal.LigaPrevineFormHide(this);
}

void TFrmMsgSAT::closeEvent(QCloseEvent* e)
{
    // Closed by the operation only, when its exchange ends.
    e->ignore();
}

TFrmMsgRetornoSAT::TFrmMsgRetornoSAT(TDMPrincipal& principal, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMsgRetornoSAT"));
    setWindowTitle(QStringLiteral("SAT"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    PanelTitulo = new QLabel(this);
    PanelTitulo->setObjectName(QStringLiteral("PanelTitulo"));
    PanelTitulo->setAlignment(Qt::AlignCenter);
    QFont f = PanelTitulo->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    PanelTitulo->setFont(f);
    lay->addWidget(PanelTitulo);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    auto* fundo = new QWidget(ScrollBox1);
    fundo->setAutoFillBackground(true);
    QPalette p = fundo->palette();
    p.setColor(QPalette::Window, Qt::white);
    fundo->setPalette(p);
    m_linhas = new QVBoxLayout(fundo);
    m_linhas->addStretch(1);
    ScrollBox1->setWidget(fundo);
    lay->addWidget(ScrollBox1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(ok, 0, Qt::AlignRight);
    resize(560, 380);
    principal.LigaPrevineFormHide(this);
}

void TFrmMsgRetornoSAT::CriaPainel(const QString& sTexto)
{
    QWidget* w = nullptr;
    if (Curto(sTexto)) {
        auto* l = new QLabel(sTexto);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        w = l;
    } else {
        auto* t = new QPlainTextEdit(sTexto);
        t->setReadOnly(true);
        t->setFrameShape(QFrame::NoFrame);
        t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        t->setMinimumHeight(80);
        w = t;
    }
    // Before the stretch that keeps the rows at the top.
    m_linhas->insertWidget(m_linhas->count() - 1, w);
}
