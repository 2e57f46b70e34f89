/*
 * Tells the user what the electronic document engine is doing while a call runs. TFrmMsgNFE is a
 * small message window, and two helpers drive it. TProgressoNFe runs one call through TExecucaoNFe
 * and turns its status signals into texts, with free functions as shortcuts around it.
 * TProgressoJanelaNFe instead shows steps announced by its caller and takes the window down before
 * any message or reply is displayed.
 */
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/ProgressoNFe.h"

#include "core/Mensagens.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgNFE);

using zvConversaoNFe::TpcnModeloDF;

TFrmMsgNFE::TFrmMsgNFE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMsgNFE"));
    setWindowTitle(QStringLiteral("NF-e"));
    // No border icons, on top: the user cannot close it, the caller does when the work ends.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    // It tells, it takes nothing: the window at work keeps the keyboard and stays active, so that
    // neither it nor the user's typing is disturbed each time a step is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* lay = new QHBoxLayout(this);
    cxGroupBox2 = new QGroupBox(this);
    cxGroupBox2->setObjectName(QStringLiteral("cxGroupBox2"));
    Image1 = new QLabel(cxGroupBox2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    auto* layImagem = new QVBoxLayout(cxGroupBox2);
    layImagem->addWidget(Image1);
    lay->addWidget(cxGroupBox2);

    PANEL = new QLabel(this);
    PANEL->setObjectName(QStringLiteral("PANEL"));
    PANEL->setFrameShape(QFrame::StyledPanel);
    PANEL->setAlignment(Qt::AlignCenter);
    PANEL->setWordWrap(true);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(16);
    fonte.setBold(true);
    PANEL->setFont(fonte);
    PANEL->setMinimumWidth(320);
    lay->addWidget(PANEL, 1);
    setMinimumHeight(100);
}

// Takes the principal only to have the constructor form of the other registered windows; it is not
// used.
TFrmMsgNFE::TFrmMsgNFE(TDMPrincipal&, QWidget* parent) : TFrmMsgNFE(parent) {}

void TFrmMsgNFE::SetMensagem(const QString& sTexto) { PANEL->setText(sTexto); }

QString TFrmMsgNFE::Mensagem() const { return PANEL->text(); }

// Centres the window on the free area of its screen at each show. On an area of 1920 x 1040 at the
// origin, a 400 x 100 window goes to 959 - 199 = 760 and 519 - 49 = 470.
void TFrmMsgNFE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const QScreen* tela = screen() ? screen() : QApplication::primaryScreen();
    if (tela)
        move(tela->availableGeometry().center() - rect().center());
}

// Gives the line to display for an engine status, with sDocumento put in where the text names the
// document. An empty result means there is nothing to say, and callers keep the line already
// shown.
QString TextoStatusNFe(TStatusZvNFe status, const QString& sDocumento)
{
    switch (status) {
    case TStatusZvNFe::stIdle: return {};
    case TStatusZvNFe::stNFeStatusServico: return QStringLiteral("Verificando Status SEFAZ");
    case TStatusZvNFe::stNFeRecepcao: return s("Enviando %1…").arg(sDocumento);
    case TStatusZvNFe::stNFeRetRecepcao: return s("Aguardando o retorno da SEFAZ…");
    case TStatusZvNFe::stNFeRecibo: return s("Consultando o recibo do lote…");
    case TStatusZvNFe::stNFeConsulta: return s("Consultando %1…").arg(sDocumento);
    case TStatusZvNFe::stNFeCancelamento: return s("Cancelando %1…").arg(sDocumento);
    case TStatusZvNFe::stNFeInutilizacao: return s("Inutilizando numeração…");
    case TStatusZvNFe::stNFeCadastro: return s("Consultando cadastro do contribuinte…");
    case TStatusZvNFe::stNFeEmail: return s("Enviando e-mail…");
    case TStatusZvNFe::stNFeCCe: return s("Enviando Carta de Correção…");
    case TStatusZvNFe::stNFeEvento: return s("Enviando evento…");
    case TStatusZvNFe::stConsNFeDest: return s("Consultando NF-e destinadas…");
    case TStatusZvNFe::stDownloadNFe: return s("Baixando NF-e…");
    case TStatusZvNFe::stAdmCSCNFCe: return s("Administrando CSC da NFC-e…");
    case TStatusZvNFe::stDistDFeInt: return s("Consultando documentos de interesse…");
    case TStatusZvNFe::stEnvioWebService: return s("Enviando ao web service…");
    }
    // Reached by a status value outside the cases above. With no default label, the compiler can
    // warn when a new status is added to the enum without a text.
    return {};
}

TProgressoNFe::TProgressoNFe(TExecucaoNFe& execucao, const QString& sTexto, QWidget* pai)
    : m_execucao(execucao), m_janela(pai)
{
    m_janela.SetMensagem(sTexto);
    // Read now: while the call runs the engine is the worker's.
    const QString documento = execucao.ZvNFe().Configuracoes().Geral().ModeloDF() == TpcnModeloDF::moNFCe
        ? QStringLiteral("NFC-e")
        : QStringLiteral("NF-e");
    // The message window is the context object, so a status emitted from the worker thread is
    // delivered in the window's own thread, where widgets may be touched. It also means the texts
    // change only while that thread processes events.
    m_conexao = QObject::connect(&execucao, &TExecucaoNFe::StatusAlterado, &m_janela,
                                 [this, documento](TStatusZvNFe status) {
                                     const QString linha = TextoStatusNFe(status, documento);
                                     if (!linha.isEmpty())
                                         m_janela.SetMensagem(linha);
                                 });
}

// The handler captures this and uses m_janela, so it is cut off before the members are destroyed.
TProgressoNFe::~TProgressoNFe() { QObject::disconnect(m_conexao); }

// Shows the window just for the length of the call and returns the call's result. The erro pointer
// is optional.
bool TProgressoNFe::Executar(const TExecucaoNFe::TChamada& chamada, QString* erro)
{
    // Tested before the window is shown, so a refusal because another call is running does not
    // make it flash. The caller gets the busy text, if it passed a place for it.
    if (TExecucaoNFe::AlgumaEmAndamento()) {
        if (erro)
            *erro = TExecucaoNFe::MensagemOcupado();
        return false;
    }
    m_janela.show();
    const bool resultado = m_execucao.Executar(chamada, erro);
    m_janela.close();
    return resultado;
}

bool ExecutaComProgressoNFe(TExecucaoNFe& execucao, const QString& sTexto, const TExecucaoNFe::TChamada& chamada,
                            QString* erro, QWidget* pai)
{
    TProgressoNFe progresso(execucao, sTexto, pai);
    return progresso.Executar(chamada, erro);
}

// For callers that work with exceptions: a failure that carries a text becomes EZvNFeException. A
// false result with an empty text returns normally, so returning does not by itself prove that the
// call succeeded.
void ExecutaNFeOuFalha(TZvNFe& nfe, const QString& sTexto, const TExecucaoNFe::TChamada& chamada)
{
    TExecucaoNFe execucao(nfe);
    QString erro;
    if (!ExecutaComProgressoNFe(execucao, sTexto, chamada, &erro) && !erro.isEmpty())
        throw EZvNFeException(erro);
}

TProgressoJanelaNFe::TProgressoJanelaNFe(TFrmNovoModuloNFE& modulo) : m_modulo(modulo) {}

// Takes the window down even when the caller leaves early, for instance through an exception.
TProgressoJanelaNFe::~TProgressoJanelaNFe() { FimEtapas(); }

// The window is made at the first step and reused by the next ones, which only change its text.
void TProgressoJanelaNFe::Etapa(const QString& sTexto)
{
    if (!m_janela) {
        m_janela = new TFrmMsgNFE();
        m_janela->show();
    }
    m_janela->SetMensagem(sTexto);
    // Painted at once, because the caller goes on working without returning to the event loop, and
    // a queued paint would come too late.
    m_janela->repaint();
}

// Can be called at any time, also twice in a row. The window has no parent, so the delete here
// frees it, and the null pointer lets a later Etapa make a new one.
void TProgressoJanelaNFe::FimEtapas()
{
    if (!m_janela)
        return;
    m_janela->close();
    delete m_janela;
    m_janela = nullptr;
}

void TProgressoJanelaNFe::Aviso(const QString& sTexto, const QString& sTitulo)
{
    // The progress window stays on top of the others and could cover the message, so it goes
    // first. The same order holds in Informacao and Retorno.
    FimEtapas();
    m_modulo.Mensagens().Aviso(sTexto, sTitulo);
}

void TProgressoJanelaNFe::Informacao(const QString& sTexto, const QString& sTitulo)
{
    FimEtapas();
    m_modulo.Mensagens().Informacao(sTexto, sTitulo);
}

void TProgressoJanelaNFe::Retorno(const TRetornoNFe& retorno)
{
    FimEtapas();
    // Lives only for this call, and is filled completely before it is handed to the module to be
    // shown. The panels are created in the order of the list.
    TFrmMsgRetornoNFE janela;
    janela.CarregaEnvio(retorno.sEnvio);
    janela.CarregaRetorno(retorno.sRetorno);
    janela.SetTitulo(retorno.sTitulo);
    for (const QString& p : retorno.paineis)
        janela.CriaPainel(p);
    m_modulo.MostraRetorno(janela);
}
