#include "fiscal/comum/FrmInfoPreencheNF.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/comum/PadroesPreenchimento.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/EsperaServidor.h"
#include "ui/FrmAguarde.h"
#include "ui/RegrasDeTela.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmInfoPreencheNF);

namespace {

// The window the notice opens over: the preparation asks it over its own window, which is not
// shown yet when the cash receipt or the order's print options make the document; a window
// manager keeps a dialog over the window it belongs to only when that one is on the screen, so
// the notice belongs to the first shown window up the chain (the caller), else to the one the
// screen rules name.
QWidget* paiVisivelInfoPreencheNF(QWidget* pai)
{
    for (QWidget* w = pai; w; w = w->parentWidget())
        if (w->window()->isVisible())
            return w->window();
    if (!pai)
        return nullptr;
    QWidget* chama = TRegrasDeTela::JanelaQueChama();
    return chama ? chama : pai;
}

} // namespace

TFrmInfoPreencheNF::TFrmInfoPreencheNF(TDMPrincipal& principal, QWidget* parent)
    : QDialog(paiVisivelInfoPreencheNF(parent)), m_p(principal)
{
    setObjectName(QStringLiteral("FrmInfoPreencheNF"));
    setWindowTitle(s("INFORMAÇÃO"));
    // No close box: one of the three choices ends the window.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowContextHelpButtonHint);

    MemoInfo = new QPlainTextEdit(this);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    MemoInfo->setMinimumSize(460, 150);
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    BtnCriar = botao("BtnCriar", QStringLiteral("Criar agora"));
    BtnDepois = botao("BtnDepois", QStringLiteral("Depois"));
    BtnNaoLembrar = botao("BtnNaoLembrar", QStringLiteral("Não me lembrar novamente"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCriar);
    botoes->addWidget(BtnDepois);
    botoes->addStretch();
    botoes->addWidget(BtnNaoLembrar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(MemoInfo);
    lay->addLayout(botoes);

    connect(BtnCriar, &QPushButton::clicked, this, &TFrmInfoPreencheNF::BtnCriarClick);
    connect(BtnDepois, &QPushButton::clicked, this, &TFrmInfoPreencheNF::BtnDepoisClick);
    connect(BtnNaoLembrar, &QPushButton::clicked, this, &TFrmInfoPreencheNF::BtnNaoLembrarClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmInfoPreencheNF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The wait window of the document being made ("Gerando...") stays on top of every window:
    // it would cover the choices. The next step of the making shows it again.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<TFrmAguarde*>(w) && w != EsperaServidor::Janela())
            w->hide();
    QStringList paragrafos;
    if (bNFe) {
        sCampo = TPadroesPreenchimento::CampoAviso(TTipoPadrao::NFe);
        paragrafos << s("Foi detectado que você não possui um padrão de preenchimento para esse tipo de NF-e.")
                   << s("Você pode criar um padrão de preenchimento para facilitar a emissão desse tipo de NF-e.")
                   << s("Para ajustes mais \"finos\", é possível definir padrões de preenchimento individuais para cada "
                        "produto/serviço em seus respectivos cadastros.");
    } else {
        sCampo = TPadroesPreenchimento::CampoAviso(bNFCe ? TTipoPadrao::NFCe : TTipoPadrao::SAT);
        paragrafos << s("Foi detectado que você não possui um padrão de preenchimento para esse cupom fiscal.")
                   << s("Você pode criar um padrão de preenchimento para facilitar a emissão desse cupom fiscal.")
                   << s("Para ajustes mais \"finos\" é possível definir padrões de preenchimento individuais para cada "
                        "produto/serviço em seus respectivos cadastros.");
    }
    MemoInfo->setPlainText(paragrafos.join(QStringLiteral("\n\n")));
}

void TFrmInfoPreencheNF::sai()
{
    m_saindo = true;
    accept();
}

void TFrmInfoPreencheNF::BtnCriarClick()
{
    if (bNFe)
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmPadraoNFE"), m_p, this, {{"sTipo", sPadrao}});
    else if (bNFCe)
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmPadraoNFCE"), m_p, this);
    else
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmPadraoSAT"), m_p, this);
    sai();
}

void TFrmInfoPreencheNF::BtnDepoisClick() { sai(); }

void TFrmInfoPreencheNF::BtnNaoLembrarClick()
{
    const TTipoPadrao tipo = bNFe ? TTipoPadrao::NFe : bNFCe ? TTipoPadrao::NFCe : TTipoPadrao::SAT;
    TPadroesPreenchimento padroes(m_p, tipo);
    // The flag not written (the notice said why) keeps the window for another choice.
    if (padroes.DefineNaoAvisar(true))
        sai();
}

void TFrmInfoPreencheNF::reject()
{
    // Esc, like Alt+F4, is no choice.
    if (!m_saindo) {
        m_p.Mensagens().Informacao(QStringLiteral("Por favor. Escolha uma das opções."), kInformacao);
        return;
    }
    QDialog::reject();
}

void TFrmInfoPreencheNF::closeEvent(QCloseEvent* e)
{
    if (!m_saindo) {
        e->ignore();
        m_p.Mensagens().Informacao(QStringLiteral("Por favor. Escolha uma das opções."), kInformacao);
        return;
    }
    QDialog::closeEvent(e);
}
