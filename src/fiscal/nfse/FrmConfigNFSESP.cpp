#include "fiscal/nfse/FrmConfigNFSESP.h"

#include "fiscal/comum/CertificadosNFe.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigNFSESP);

namespace {

void opcoes(QComboBox* c, const QList<QPair<const char*, const char*>>& l)
{
    // Long choices show whole in the open list; the box keeps a width of its own.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    for (const auto& [texto, valor] : l)
        c->addItem(QString::fromUtf8(texto), QString::fromLatin1(valor));
}

void escolhe(QComboBox* c, const QString& v) { c->setCurrentIndex(v.isEmpty() ? -1 : c->findData(v)); }

QString numero(double v) { return Texto::FormatFloat(QStringLiteral("#0.00"), v); }

} // namespace

TFrmConfigNFSESP::TFrmConfigNFSESP(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : QDialog(pai), Config(principal), m_p(principal), m_janelas(std::make_unique<TJanelasNFSeZvTela>(this))
{
    setObjectName(s("FrmConfigNFSESP"));
    setWindowTitle(s("CONFIGURAÇÕES DA NFS-E PAULISTANA"));
    Janelas = janelas ? janelas : m_janelas.get();
    PedeTexto = [this](const QString& sTitulo, const QString& sPrompt, QString& sTexto) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, sTitulo, sPrompt, QLineEdit::Normal, QString(), &ok);
        if (ok)
            sTexto = t;
        return ok;
    };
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
    opcoes(CmbTipoCert, {{"A1 Browser", "A1"}, {"A3 Token, Cartão", "A3"}});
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
    opcoes(CmbTipoTrib, {{"T - Tributação no município de São Paulo", "T"},
                         {"F - Tributação fora do município de São Paulo", "F"},
                         {"I - Isento", "I"},
                         {"J - ISS Suspenso por Decisão Judicial", "J"}});
    CmbTipoRps = cria<QComboBox>(grp, "CmbTipoRps");
    opcoes(CmbTipoRps, {{"RPS - Recibo Provisório de Serviços", "RPS"},
                        {"RPS-M - Recibo Provisório de Serviços proveniente de Nota Fiscal Conjugada (Mista)", "RPS-M"},
                        {"RPS-C - Cupom", "RPS-C"}});
    EdtCodSv = cria<QLineEdit>(grp, "EdtCodSv");
    EdtCodSv->setMaxLength(5);
    CmbSimples = cria<QComboBox>(grp, "CmbSimples");
    opcoes(CmbSimples, {{"0 - Não-optante pelo Simples Federal nem Municipal", "0"},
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
    const QList<QPair<QLineEdit**, QPair<const char*, const char*>>> aliquotas = {
        {&EdtAlqSv, {"EdtAlqSv", "Aliquota do Serviço:"}},   {&EdtAlqPis, {"EdtAlqPis", "Aliquota do PIS:"}},
        {&EdtAlqCofins, {"EdtAlqCofins", "Aliquota do COFINS:"}}, {&EdtAlqIr, {"EdtAlqIr", "Aliquota do IR:"}},
        {&EdtAlqInss, {"EdtAlqInss", "Aliquota do INSS:"}}, {&EdtAlqCsll, {"EdtAlqCsll", "Aliquota do CSLL:"}},
        {&EdtPorcTrib, {"EdtPorcTrib", "Total Aproximado de Tributos:"}}};
    auto* grade = new QGridLayout;
    int i = 0;
    for (const auto& [e, nome] : aliquotas) {
        *e = cria<QLineEdit>(grp, nome.first);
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

    connect(ImgLocProd, &QToolButton::clicked, this, &TFrmConfigNFSESP::ImgLocProdClick);
    connect(BtnSalva, &QPushButton::clicked, this, [this] { BtnSalvaClick(); });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] { leTela(); });
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, [this] { leTela(); });
    Config.Abre();
    mostra();
    resize(900, 600);
}

TFrmConfigNFSESP::~TFrmConfigNFSESP() = default;

void TFrmConfigNFSESP::mostra()
{
    m_bMostrando = true;
    EdtCertSel->setText(Config.Texto(s("CM_CERT_SEL")));
    EdtCertificadora->setText(Config.Texto(s("CM_CER_FIC")));
    EdtEmissao->setText(Config.Campo(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
    EdtVencimento->setText(Config.Campo(s("CM_DAT_VEN")).toDate().toString(s("dd/MM/yyyy")));
    EdtUF->setText(Config.Texto(s("CM_UF")));
    EdtMunicipio->setText(Config.Texto(s("CM_CID")));
    escolhe(CmbTipoCert, Config.Texto(s("CM_TIP_CERT")));
    EdtSenhaCert->setText(Config.SenhaCert());
    EdtSerie->setText(Config.Texto(s("CM_SER_IE")));
    escolhe(CmbTipoTrib, Config.Texto(s("CM_TIP_TRIB")));
    escolhe(CmbTipoRps, Config.Texto(s("CM_TIP_RPS")));
    EdtCodSv->setText(Config.Texto(s("CM_COD_SV")));
    escolhe(CmbSimples, Config.Campo(s("CM_OPI_SIM_PLES")).isNull() ? QString() : Config.Texto(s("CM_OPI_SIM_PLES")));
    EdtAlqSv->setText(numero(Config.Campo(s("CM_ALQ_SV")).toDouble()));
    EdtAlqPis->setText(numero(Config.Campo(s("CM_ALQ_PIS")).toDouble()));
    EdtAlqCofins->setText(numero(Config.Campo(s("CM_ALQ_COFINS")).toDouble()));
    EdtAlqIr->setText(numero(Config.Campo(s("CM_ALQ_IR")).toDouble()));
    EdtAlqInss->setText(numero(Config.Campo(s("CM_ALQ_INSS")).toDouble()));
    EdtAlqCsll->setText(numero(Config.Campo(s("CM_ALQ_CSLL")).toDouble()));
    EdtPorcTrib->setText(numero(Config.Campo(s("CM_POR_CNT_TRIB")).toDouble()));
    EdtFonte->setText(Config.Texto(s("CM_FONTE_TRIB")));
    EdtNumRps->setText(QString::number(Config.Campo(s("CM_NUM_RPS_ATU")).toInt()));
    BtnSalva->setEnabled(Config.Nova() || Config.Alterada());
    m_bMostrando = false;
}

bool TFrmConfigNFSESP::leTela()
{
    if (m_bMostrando)
        return true;
    Config.Altera(s("CM_TIP_CERT"), CmbTipoCert->currentData().toString());
    Config.DefineSenhaCert(EdtSenhaCert->text());
    Config.Altera(s("CM_SER_IE"), EdtSerie->text().trimmed());
    Config.Altera(s("CM_TIP_TRIB"), CmbTipoTrib->currentData().toString());
    Config.Altera(s("CM_TIP_RPS"), CmbTipoRps->currentData().toString());
    Config.Altera(s("CM_COD_SV"), EdtCodSv->text().trimmed());
    Config.Altera(s("CM_OPI_SIM_PLES"), CmbSimples->currentIndex() < 0 ? QVariant() : QVariant(CmbSimples->currentData().toInt()));
    Config.Altera(s("CM_FONTE_TRIB"), EdtFonte->text().trimmed());
    bool tudoOk = true;
    const QList<QPair<QLineEdit*, const char*>> nums = {{EdtAlqSv, "CM_ALQ_SV"},     {EdtAlqPis, "CM_ALQ_PIS"},
                                                        {EdtAlqCofins, "CM_ALQ_COFINS"}, {EdtAlqIr, "CM_ALQ_IR"},
                                                        {EdtAlqInss, "CM_ALQ_INSS"}, {EdtAlqCsll, "CM_ALQ_CSLL"},
                                                        {EdtPorcTrib, "CM_POR_CNT_TRIB"}};
    for (const auto& [e, c] : nums) {
        double v = 0;
        if (e->text().trimmed().isEmpty() || Texto::LeNumero(e->text(), v))
            Config.Altera(QLatin1String(c), v);
        else
            tudoOk = false;
    }
    bool ok = false;
    const int n = EdtNumRps->text().trimmed().toInt(&ok);
    if (ok && n >= 0)
        Config.Altera(s("CM_NUM_RPS_ATU"), n);
    else
        tudoOk = false;
    BtnSalva->setEnabled(true);
    return tudoOk;
}

void TFrmConfigNFSESP::ImgLocProdClick()
{
    std::unique_ptr<QDialog> dlg = ::Janelas::CriaModal(s("TFrmSelCertificado"), m_p, this, {{"sSenhaCert", EdtSenhaCert->text()}});
    if (!dlg || dlg->exec() != QDialog::Accepted)
        return;
    leTela();
    const TLinhaCertificado c = dlg->property(::Janelas::kPropriedadeEscolha).value<TLinhaCertificado>();
    Config.DefineCertificado(c.thumb, c.Emissao, c.Vencimento, c.Certificadora);
    mostra();
    BtnSalva->setEnabled(true);
}

bool TFrmConfigNFSESP::BtnSalvaClick()
{
    if (!leTela()) {
        m_p.Mensagens().Aviso(s("Valor incorreto"), kInformacao);
        return false;
    }
    if (!Config.Salva())
        return false;
    mostra();
    return true;
}

void TFrmConfigNFSESP::done(int r)
{
    if (m_bFechando)
        return QDialog::done(r);
    IMensagens& msg = m_p.Mensagens();
    leTela();
    int fim = QDialog::Accepted;
    if (Config.Nova() || Config.Alterada()) {
        if (msg.Pergunta(s("Deseja salvar as alterações nas configurações da NFS-e?"), kAviso)) {
            if (!BtnSalvaClick())
                return; // a check stopped the save: the window stays
        } else {
            fim = QDialog::Rejected;
            Config.Abre();
        }
    }
    if (!Config.Nova() && !Config.Alterada() && msg.Pergunta(s("Deseja testar as configurações da NFS-e agora?"), kPergunta))
        Config.TestaEnvio(*Janelas, PedeTexto);
    m_bFechando = true;
    QDialog::done(fim);
}
