#include "fiscal/nfse/FrmConfigNFSESP.h"

#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include "fiscal/comum/CertificadosNFe.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfse/comum/ControlesNFSe.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigNFSESP);

namespace {

void opcoesSP(QComboBox* c, const QList<QPair<const char*, const char*>>& l)
{
    // Long choices show whole in the open list; the box keeps a width of its own.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    for (const auto& [texto, valor] : l)
        c->addItem(QString::fromUtf8(texto), QString::fromLatin1(valor));
}

} // namespace

TFrmConfigNFSESP::TFrmConfigNFSESP(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TJanelaCfgNFSe(principal, pai, Config), Config(principal), m_janelas(std::make_unique<TJanelasNFSeZvTela>(this))
{
    setObjectName(s("FrmConfigNFSESP"));
    setWindowTitle(s("CONFIGURAÇÕES DA NFS-E PAULISTANA"));
    Janelas = janelas ? janelas : m_janelas.get();
    PedeTexto = EmitenteNFSe::CaixaDeTexto(this);
    auto* lay = new QVBoxLayout(this);
    auto* grpCert = new QGroupBox(s("  DADOS DO CERTIFICADO  "), this);
    auto* fc = new QFormLayout(grpCert);
    ImgLocProd = cria<QToolButton>(grpCert, "ImgLocProd");
    ImgLocProd->setText(s("..."));
    ImgLocProd->setCursor(Qt::PointingHandCursor);
    EdtCertSel = CriaSomenteLeitura(grpCert, "EdtCertSel");
    auto* linhaCert = new QHBoxLayout;
    linhaCert->addWidget(EdtCertSel, 1);
    linhaCert->addWidget(ImgLocProd);
    fc->addRow(s("Certificado selecionado"), linhaCert);
    EdtCertificadora = CriaSomenteLeitura(grpCert, "EdtCertificadora");
    EdtEmissao = CriaSomenteLeitura(grpCert, "EdtEmissao");
    EdtVencimento = CriaSomenteLeitura(grpCert, "EdtVencimento");
    EdtUF = CriaSomenteLeitura(grpCert, "EdtUF");
    EdtMunicipio = CriaSomenteLeitura(grpCert, "EdtMunicipio");
    CmbTipoCert = cria<QComboBox>(grpCert, "CmbTipoCert");
    opcoesSP(CmbTipoCert, {{"A1 Browser", "A1"}, {"A3 Token, Cartão", "A3"}});
    EdtSenhaCert = cria<QLineEdit>(grpCert, "EdtSenhaCert");
    EdtSenhaCert->setEchoMode(QLineEdit::Password);
    fc->addRow(s("Certificadora"), EdtCertificadora);
    const auto par = [&](const char* r1, QWidget* w1, const char* r2, QWidget* w2) {
        auto* l = new QHBoxLayout;
        l->addWidget(w1, 1);
        l->addWidget(new QLabel(QString::fromUtf8(r2), grpCert));
        l->addWidget(w2, 1);
        fc->addRow(QString::fromUtf8(r1), l);
    };
    par("Emissão", EdtEmissao, "Vencimento", EdtVencimento);
    par("UF", EdtUF, "Município", EdtMunicipio);
    fc->addRow(s("Tipo do Certificado"), CmbTipoCert);
    fc->addRow(s("Senha do certificado"), EdtSenhaCert);
    lay->addWidget(grpCert);

    auto* grp = new QGroupBox(s("  PREENCHIMENTO PADRÃO  "), this);
    auto* fp = new QFormLayout(grp);
    EdtSerie = cria<QLineEdit>(grp, "EdtSerie");
    EdtSerie->setMaxLength(5);
    CmbTipoTrib = cria<QComboBox>(grp, "CmbTipoTrib");
    opcoesSP(CmbTipoTrib, {{"T - Tributação no município de São Paulo", "T"},
                         {"F - Tributação fora do município de São Paulo", "F"},
                         {"I - Isento", "I"},
                         {"J - ISS Suspenso por Decisão Judicial", "J"}});
    CmbTipoRps = cria<QComboBox>(grp, "CmbTipoRps");
    opcoesSP(CmbTipoRps, {{"RPS - Recibo Provisório de Serviços", "RPS"},
                        {"RPS-M - Recibo Provisório de Serviços proveniente de Nota Fiscal Conjugada (Mista)", "RPS-M"},
                        {"RPS-C - Cupom", "RPS-C"}});
    EdtCodSv = cria<QLineEdit>(grp, "EdtCodSv");
    EdtCodSv->setMaxLength(5);
    CmbSimples = cria<QComboBox>(grp, "CmbSimples");
    opcoesSP(CmbSimples, {{"0 - Não-optante pelo Simples Federal nem Municipal", "0"},
                        {"1 - Optante pelo Simples Federal (Alíquota de 1,0%)", "1"},
                        {"2 - Optante pelo Simples Federal (Alíquota de 0,5%)", "2"},
                        {"3 - Optante pelo Simples Municipal", "3"},
                        {"4 - Optante pelo Simples Nacional", "4"}});
    fp->addRow(s("Série do RPS:"), EdtSerie);
    fp->addRow(s("Tipo de Tributação:"), CmbTipoTrib);
    fp->addRow(s("Tipo do RPS:"), CmbTipoRps);
    fp->addRow(s("Cód. do Serviço:"), EdtCodSv);
    fp->addRow(s("Opção do Simples:"), CmbSimples);
    // The rates two to a row, so the window fits a 768-line screen.
    const QList<QPair<TEditValor**, QPair<const char*, const char*>>> aliquotas = {
        {&EdtAlqSv, {"EdtAlqSv", "Aliquota do Serviço:"}},   {&EdtAlqPis, {"EdtAlqPis", "Aliquota do PIS:"}},
        {&EdtAlqCofins, {"EdtAlqCofins", "Aliquota do COFINS:"}}, {&EdtAlqIr, {"EdtAlqIr", "Aliquota do IR:"}},
        {&EdtAlqInss, {"EdtAlqInss", "Aliquota do INSS:"}}, {&EdtAlqCsll, {"EdtAlqCsll", "Aliquota do CSLL:"}},
        {&EdtPorcTrib, {"EdtPorcTrib", "Total Aproximado de Tributos:"}}};
    auto* grade = new QGridLayout;
    int i = 0;
    for (const auto& [e, nome] : aliquotas) {
        *e = cria<TEditValor>(grp, nome.first);
        (*e)->DefineFormato(2, false);
        // The field named as its label reads, without the colon; the service's is the ISS.
        aliquota(*e, QString::fromUtf8(nome.second).chopped(1).replace(s("Aliquota"), s("Alíquota")),
                 e == &EdtAlqSv ? TTipoAliquotaNFSe::Iss : TTipoAliquotaNFSe::Percentual);
        grade->addWidget(new QLabel(QString::fromUtf8(nome.second), grp), i / 2, (i % 2) * 2);
        grade->addWidget(*e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    EdtFonte = cria<QLineEdit>(grp, "EdtFonte");
    EdtFonte->setMaxLength(30);
    grade->addWidget(new QLabel(s("Fonte:"), grp), i / 2, (i % 2) * 2);
    grade->addWidget(EdtFonte, i / 2, (i % 2) * 2 + 1);
    fp->addRow(grade);
    lay->addWidget(grp);

    auto* rodape = new QHBoxLayout;
    EdtNumRps = cria<QLineEdit>(this, "EdtNumRps");
    rodape->addWidget(new QLabel(s("Número atual do RPS:"), this));
    rodape->addWidget(EdtNumRps);
    rodape->addStretch(1);
    BtnSalva = CriaBotao(this, "BtnSalva", s("&Salvar"));
    rodape->addWidget(BtnSalva);
    lay->addLayout(rodape);

    EdtNumRps->setValidator(new QIntValidator(0, 999999999, EdtNumRps));

    for (const auto& [e, c] : QList<QPair<QLineEdit*, const char*>>{{EdtCertSel, "CM_CERT_SEL"}, {EdtCertificadora, "CM_CER_FIC"},
                                                                    {EdtUF, "CM_UF"},             {EdtMunicipio, "CM_CID"},
                                                                    {EdtSerie, "CM_SER_IE"},      {EdtCodSv, "CM_COD_SV"},
                                                                    {EdtFonte, "CM_FONTE_TRIB"}})
        m_ligacoes << ligaTexto(e, c, true);
    // The certificate's password as typed, blanks and all.
    m_ligacoes << ligaTexto(EdtSenhaCert, "CM_SENHA_CERT") << ligaData(EdtEmissao, "CM_DAT_EMI") << ligaData(EdtVencimento, "CM_DAT_VEN")
               << ligaCombo(CmbTipoCert, "CM_TIP_CERT") << ligaCombo(CmbTipoTrib, "CM_TIP_TRIB") << ligaCombo(CmbTipoRps, "CM_TIP_RPS");
    // The Simples option is a number; none chosen is none stored.
    m_ligacoes << ControlesNFSe::LigaCombo(
        CmbSimples, [this] { return Config.Texto(s("CM_OPI_SIM_PLES")); },
        [this](const QString& v) { Config.Define(s("CM_OPI_SIM_PLES"), v.isEmpty() ? QVariant() : QVariant(v.toInt())); });
    m_ligacoes << ligaValor(EdtAlqSv, "CM_ALQ_SV") << ligaValor(EdtAlqPis, "CM_ALQ_PIS") << ligaValor(EdtAlqCofins, "CM_ALQ_COFINS")
               << ligaValor(EdtAlqIr, "CM_ALQ_IR") << ligaValor(EdtAlqInss, "CM_ALQ_INSS") << ligaValor(EdtAlqCsll, "CM_ALQ_CSLL")
               << ligaValor(EdtPorcTrib, "CM_POR_CNT_TRIB");
    ligaNumRps();
    // A refused save on closing keeps the window; "No" drops the changes.
    m_fecho = {true, true, false};

    connect(ImgLocProd, &QToolButton::clicked, this, &TFrmConfigNFSESP::ImgLocProdClick);
    connect(BtnSalva, &QPushButton::clicked, this, &TJanelaCfgNFSe::BtnSalvaClick);
    Config.Abre();
    colheAoAlterar();
    mostra();
    resize(900, 600);
}

TFrmConfigNFSESP::~TFrmConfigNFSESP() = default;

void TFrmConfigNFSESP::ImgLocProdClick()
{
    const std::optional<TLinhaCertificado> c = escolheCertificado();
    if (!c)
        return;
    Config.DefineCertificado(c->thumb, c->Emissao, c->Vencimento, c->Certificadora);
    mostra();
}

bool TFrmConfigNFSESP::confereTela()
{
    if (!TJanelaCfgNFSe::confereTela())
        return false;
    // An empty counter is no number either.
    if (!EdtNumRps->hasAcceptableInput()) {
        m_p.Mensagens().Aviso(s("Valor incorreto"), kInformacao);
        return false;
    }
    return true;
}

void TFrmConfigNFSESP::fechando()
{
    // The row stored as shown: the send test offered.
    if (!Config.Inserindo() && !Config.Modificado() && m_p.Mensagens().Pergunta(s("Deseja testar as configurações da NFS-e agora?"), kPergunta))
        Config.TestaEnvio(*Janelas, PedeTexto);
}
