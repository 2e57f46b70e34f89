#include "fiscal/nfse/FrmMsgNfseZv.h"
#include "fiscal/nfse/JanelasNFSeZv.h"

#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgNfseZv);
REGISTRA_JANELA(TFrmMsgRetornoNfseZv);

namespace {

QGroupBox* caixaImagemMsgNfseZv(QWidget* pai, QLabel*& imagem, QStyle::StandardPixmap icone)
{
    auto* caixa = new QGroupBox(pai);
    caixa->setObjectName(QStringLiteral("cxGroupBox1"));
    caixa->setFlat(true);
    caixa->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    imagem = new QLabel(caixa);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    imagem->setPixmap(pai->style()->standardIcon(icone).pixmap(48, 48));
    auto* lay = new QVBoxLayout(caixa);
    lay->addWidget(imagem);
    lay->addStretch();
    return caixa;
}

void centraMsgNfseZv(QWidget& janela)
{
    const QScreen* tela = janela.screen() ? janela.screen() : QApplication::primaryScreen();
    if (tela)
        janela.move(tela->availableGeometry().center() - janela.rect().center());
}

} // namespace

// ---- progress box ----------------------------------------------------------------------------

TFrmMsgNfseZv::TFrmMsgNfseZv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMsgNfseZv"));
    setWindowTitle(QStringLiteral("NFS-e"));
    // No border icons: the caller closes it when the work ends.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* lay = new QHBoxLayout(this);
    cxGroupBox1 = caixaImagemMsgNfseZv(this, Image1, QStyle::SP_BrowserReload);
    lay->addWidget(cxGroupBox1);
    cxGroupBox2 = new QGroupBox(this);
    cxGroupBox2->setObjectName(QStringLiteral("cxGroupBox2"));
    cxGroupBox2->setFlat(true);
    cxGroupBox2->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    auto* layTexto = new QVBoxLayout(cxGroupBox2);
    Panel = new QLabel(cxGroupBox2);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setWordWrap(true);
    QFont fonte = Panel->font();
    fonte.setPixelSize(20);
    fonte.setBold(true);
    Panel->setFont(fonte);
    Panel->setMinimumWidth(360);
    layTexto->addWidget(Panel);
    lay->addWidget(cxGroupBox2, 1);
    setMinimumHeight(110);
}

TFrmMsgNfseZv::TFrmMsgNfseZv(TDMPrincipal&, QWidget* parent) : TFrmMsgNfseZv(parent) {}

void TFrmMsgNfseZv::SetTexto(const QString& sTexto) { Panel->setText(sTexto); }

QString TFrmMsgNfseZv::Texto() const { return Panel->text(); }

void TFrmMsgNfseZv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    centraMsgNfseZv(*this);
}

// ---- return-message box ----------------------------------------------------------------------

TFrmMsgRetornoNfseZv::TFrmMsgRetornoNfseZv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMsgRetornoNfseZv"));
    setWindowTitle(QStringLiteral("NFS-e"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    auto* lay = new QHBoxLayout(this);
    cxGroupBox1 = caixaImagemMsgNfseZv(this, Image1, QStyle::SP_MessageBoxInformation);
    lay->addWidget(cxGroupBox1);

    PanelTitulo = new QGroupBox(this);
    PanelTitulo->setObjectName(QStringLiteral("PanelTitulo"));
    PanelTitulo->setAlignment(Qt::AlignHCenter);
    QFont fonte = PanelTitulo->font();
    fonte.setPixelSize(13);
    fonte.setBold(true);
    PanelTitulo->setFont(fonte);
    auto* corpo = new QVBoxLayout(PanelTitulo);
    ScrollBox1 = new QScrollArea(PanelTitulo);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFont(font());
    auto* conteudo = new QWidget(ScrollBox1);
    m_linhas = new QVBoxLayout(conteudo);
    m_linhas->setContentsMargins(2, 2, 2, 2);
    m_linhas->setSpacing(1);
    m_linhas->addStretch();
    ScrollBox1->setWidget(conteudo);
    corpo->addWidget(ScrollBox1, 1);
    Button1 = new QPushButton(QStringLiteral("OK"), PanelTitulo);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(font());
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    corpo->addLayout(botoes);
    lay->addWidget(PanelTitulo, 1);
    resize(620, 420);
}

TFrmMsgRetornoNfseZv::TFrmMsgRetornoNfseZv(TDMPrincipal&, QWidget* parent) : TFrmMsgRetornoNfseZv(parent) {}

void TFrmMsgRetornoNfseZv::reject() { accept(); }

void TFrmMsgRetornoNfseZv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    centraMsgNfseZv(*this);
    raise();
    activateWindow();
}

void TFrmMsgRetornoNfseZv::SetTitulo(const QString& sTitulo)
{
    PanelTitulo->setTitle(sTitulo);
    setWindowTitle(sTitulo.isEmpty() ? QStringLiteral("NFS-e") : sTitulo);
}

QString TFrmMsgRetornoNfseZv::Titulo() const { return PanelTitulo->title(); }

void TFrmMsgRetornoNfseZv::CriaPainel(const QString& sTexto)
{
    QWidget* linha = nullptr;
    if (sTexto.trimmed().size() < 70) {
        auto* painel = new QLabel(sTexto, ScrollBox1->widget());
        painel->setTextFormat(Qt::PlainText);
        painel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        painel->setFixedHeight(21);
        painel->setAutoFillBackground(true);
        painel->setBackgroundRole(QPalette::Midlight);
        linha = painel;
    } else {
        linha = CriaTextoMensagem(ScrollBox1->widget(), sTexto);
    }
    m_paineis << sTexto;
    linha->setObjectName(QStringLiteral("Painel%1").arg(m_paineis.size()));
    // Under the rows before it, above the stretch that keeps them at the top.
    m_linhas->insertWidget(m_linhas->count() - 1, linha);
}

void TFrmMsgRetornoNfseZv::CriaMemo(const QString& sTexto)
{
    QString t = sTexto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QPlainTextEdit* memo = CriaTextoMensagem(ScrollBox1->widget(), t);
    m_paineis << sTexto;
    memo->setObjectName(QStringLiteral("Painel%1").arg(m_paineis.size()));
    m_linhas->insertWidget(m_linhas->count() - 1, memo, 1);
}

// ---- the program's side of the operations' windows --------------------------------------------

TJanelasNFSeZvTela::TJanelasNFSeZvTela(QWidget* pai) : m_pai(pai) {}

TJanelasNFSeZvTela::~TJanelasNFSeZvTela() { delete m_progresso; }

void TJanelasNFSeZvTela::Progresso(const QString& sTexto)
{
    if (!m_progresso)
        m_progresso = new TFrmMsgNfseZv(nullptr);
    m_progresso->SetTexto(sTexto);
    if (!m_progresso->isVisible())
        m_progresso->show();
    m_progresso->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TJanelasNFSeZvTela::FimProgresso()
{
    if (m_progresso)
        m_progresso->close();
}

void TJanelasNFSeZvTela::Retorno(const TRetornoNFSeZv& retorno)
{
    TFrmMsgRetornoNfseZv caixa(m_pai);
    caixa.SetTitulo(retorno.sTitulo);
    for (const QString& p : retorno.paineis)
        caixa.CriaPainel(p);
    caixa.exec();
}

void TJanelasNFSeZvTela::Espera(int ms)
{
    // The calling window is modal: a local loop paints and answers while the time runs.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

bool TJanelasNFSeZvTela::AbreNavegador(const QUrl& endereco) { return QDesktopServices::openUrl(endereco); }

void ContagemProcessandoNFSeZv(IJanelasNFSeZv& janelas)
{
    for (int i = 25; i >= 0; --i) {
        janelas.Progresso(QStringLiteral("PROCESSANDO (%1)").arg(i));
        janelas.Espera(1000);
    }
}
