#include "fiscal/nfse/FgMaissCaixas.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgRetornoNFseFGMAISS);

TFrmMsgRetornoNFseFGMAISS::TFrmMsgRetornoNFseFGMAISS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(520, 300);
    auto* lay = new QHBoxLayout(this);
    auto* icone = new QLabel(this);
    icone->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxInformation));
    icone->setAlignment(Qt::AlignTop);
    lay->addWidget(icone);
    PanelTitulo = new QGroupBox(this);
    PanelTitulo->setObjectName(s("PanelTitulo"));
    QFont f = PanelTitulo->font();
    f.setBold(true);
    PanelTitulo->setFont(f);
    auto* lt = new QVBoxLayout(PanelTitulo);
    auto* rolagem = new QScrollArea(PanelTitulo);
    rolagem->setObjectName(s("ScrollBox1"));
    rolagem->setWidgetResizable(true);
    auto* interior = new QWidget(rolagem);
    interior->setAutoFillBackground(true);
    QPalette pal = interior->palette();
    pal.setColor(QPalette::Window, Qt::white);
    interior->setPalette(pal);
    m_caixa = new QVBoxLayout(interior);
    m_caixa->addStretch(1);
    rolagem->setWidget(interior);
    lt->addWidget(rolagem, 1);
    BtnOK = new QPushButton(s("OK"), PanelTitulo);
    BtnOK->setObjectName(s("BtnOK"));
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    lt->addWidget(BtnOK, 0, Qt::AlignRight);
    lay->addWidget(PanelTitulo, 1);
    principal.LigaPrevineFormHide(this);
}

void TFrmMsgRetornoNFseFGMAISS::DefineTitulo(const QString& sTitulo)
{
    PanelTitulo->setTitle(sTitulo);
    setWindowTitle(sTitulo);
}

void TFrmMsgRetornoNFseFGMAISS::CriaPainel(const QString& sTexto)
{
    QFont normal = font();
    normal.setBold(false);
    QWidget* w;
    if (sTexto.trimmed().size() <= 69) {
        auto* l = new QLabel(sTexto);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        w = l;
    } else {
        auto* m = new QPlainTextEdit(sTexto);
        m->setReadOnly(true);
        m->setFrameShape(QFrame::NoFrame);
        m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        w = m;
    }
    w->setFont(normal);
    m_caixa->insertWidget(m_caixa->count() - 1, w);
    m_linhas << sTexto;
}
