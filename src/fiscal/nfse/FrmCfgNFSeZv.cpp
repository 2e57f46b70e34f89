#include "fiscal/nfse/FrmCfgNFSeZv.h"

#include "fiscal/comum/CertificadosNFe.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCfgNFSeZv);

namespace {

using TOpcoes = QList<QPair<const char*, const char*>>; // caption, stored value

QComboBox* comboCfg(QWidget* pai, const char* nome, const TOpcoes& opcoes)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(s(nome));
    for (const auto& [texto, valor] : opcoes)
        c->addItem(s(texto), s(valor));
    return c;
}

QLineEdit* editCfg(QWidget* pai, const char* nome, int tamanho, bool bSoLeitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(s(nome));
    e->setMaxLength(tamanho);
    e->setReadOnly(bSoLeitura);
    return e;
}

TEditValor* valorCfg(QWidget* pai, const char* nome)
{
    auto* e = new TEditValor(pai);
    e->setObjectName(s(nome));
    e->DefineFormato(2, false);
    return e;
}

TOpcoes naturezasCfg()
{
    TOpcoes l = {{"1 - Tributação no município", "1"},
                 {"2 - Tributação fora do município", "2"},
                 {"3 - Isenção", "3"},
                 {"4 - Imune", "4"},
                 {"5 - Exigibilidade suspensa por decisão judicial", "5"},
                 {"6 - Exigibilidade suspensa por procedimento administrativo", "6"},
                 {"7 - Não Incidência", "7"}};
    static const char* const codigos[] = {"9",  "11", "12", "14", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59",
                                          "60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "70", "71", "72", "78",
                                          "79", "101", "111", "121", "201", "301", "501", "511", "541", "551", "601", "701"};
    for (const char* c : codigos)
        l.append(qMakePair(c, c));
    return l;
}

} // namespace

TFrmCfgNFSeZv::TFrmCfgNFSeZv(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Config(principal), m_p(principal)
{
    setObjectName(s("FrmCfgNFSeZv"));
    setWindowTitle(s("CONFIGURAÇÕES NFS-E"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);

    auto* grpCert = new QGroupBox(s("DADOS DO CERTIFICADO"), this);
    auto* lc = new QGridLayout(grpCert);
    ImgLocProd = new QToolButton(grpCert);
    ImgLocProd->setObjectName(s("ImgLocProd"));
    ImgLocProd->setText(s("..."));
    ImgLocProd->setToolTip(s("Selecionar certificado"));
    EdtCertificadora = editCfg(grpCert, "EdtCertificadora", 150, true);
    EdtEmissao = editCfg(grpCert, "EdtEmissao", 10, true);
    EdtVencimento = editCfg(grpCert, "EdtVencimento", 10, true);
    EdtCertSel = editCfg(grpCert, "EdtCertSel", 255, true);
    CbxTipoCert = comboCfg(grpCert, "CbxTipoCert", {{"", ""}, {"A1 Browser", "A1"}, {"A3 Token, Cartão", "A3"}});
    lc->addWidget(ImgLocProd, 0, 0, 2, 1);
    lc->addWidget(new QLabel(s("Certificadora"), grpCert), 0, 1);
    lc->addWidget(EdtCertificadora, 0, 2, 1, 3);
    lc->addWidget(new QLabel(s("Emissão"), grpCert), 1, 1);
    lc->addWidget(EdtEmissao, 1, 2);
    lc->addWidget(new QLabel(s("Vencimento"), grpCert), 1, 3);
    lc->addWidget(EdtVencimento, 1, 4);
    lc->addWidget(new QLabel(s("Certificado selecionado"), grpCert), 2, 1);
    lc->addWidget(EdtCertSel, 2, 2, 1, 3);
    lc->addWidget(new QLabel(s("Tipo do Certificado"), grpCert), 3, 1);
    lc->addWidget(CbxTipoCert, 3, 2, 1, 3);
    EdtSenhaCert = editCfg(grpCert, "EdtSenhaCert", 100);
    EdtSenhaCert->setEchoMode(QLineEdit::Password);
    lc->addWidget(new QLabel(s("Senha do certificado"), grpCert), 4, 1);
    lc->addWidget(EdtSenhaCert, 4, 2, 1, 3);
    lay->addWidget(grpCert);

    auto* grpLocal = new QWidget(this);
    auto* ll = new QHBoxLayout(grpLocal);
    ll->setContentsMargins(0, 0, 0, 0);
    EdtUF = editCfg(grpLocal, "EdtUF", 2, true);
    EdtMunicipio = editCfg(grpLocal, "EdtMunicipio", 70, true);
    ll->addWidget(new QLabel(s("UF"), grpLocal));
    ll->addWidget(EdtUF);
    ll->addWidget(new QLabel(s("Município"), grpLocal));
    ll->addWidget(EdtMunicipio, 1);
    lay->addWidget(grpLocal);

    auto* grpPadrao = new QGroupBox(s("PREENCHIMENTO PADRÃO"), this);
    auto* lp = new QFormLayout(grpPadrao);
    CbxTipoRps = comboCfg(grpPadrao, "CbxTipoRps", {{"RPS", "1"}, {"Nota Fiscal Conjugada (Mista)", "2"}, {"Cupom", "3"}});
    EdtSerie = editCfg(grpPadrao, "EdtSerie", 10);
    CbxNatOpe = comboCfg(grpPadrao, "CbxNatOpe", naturezasCfg());
    ChkRegEsp = new QCheckBox(s("Regime especial de Tributação"), grpPadrao);
    ChkRegEsp->setObjectName(s("ChkRegEsp"));
    CbxRegTrib = comboCfg(grpPadrao, "CbxRegTrib",
                          {{"0 - Nenhum", "0"}, {"1 - Microempresa municipal", "1"}, {"2 - Estimativa", "2"},
                           {"3 - Sociedade de profissionais", "3"}, {"4 - Cooperativa", "4"}, {"5 - Microempresario individual", "5"},
                           {"6 - Simples Nacional", "6"}, {"7 - Microempresario empresa PP", "7"}, {"8 - Lucro Real", "8"},
                           {"9 - Lucro Presumido", "9"}});
    ChkSimples = new QCheckBox(s("Simples Nacional"), grpPadrao);
    ChkSimples->setObjectName(s("ChkSimples"));
    ChkIncentivo = new QCheckBox(s("Incentivador cultural"), grpPadrao);
    ChkIncentivo->setObjectName(s("ChkIncentivo"));
    lp->addRow(s("Tipo do RPS"), CbxTipoRps);
    lp->addRow(s("Série"), EdtSerie);
    lp->addRow(s("Natureza da Operação"), CbxNatOpe);
    lp->addRow(ChkRegEsp, CbxRegTrib);
    lp->addRow(ChkSimples, ChkIncentivo);

    PageControl = new QTabWidget(grpPadrao);
    PageControl->setObjectName(s("PageControl"));
    auto* pgServico = new QWidget(PageControl);
    auto* ls = new QFormLayout(pgServico);
    EdtItemLista = editCfg(pgServico, "EdtItemLista", 4);
    EdtCodTrib = editCfg(pgServico, "EdtCodTrib", 20);
    CbxIssRet = comboCfg(pgServico, "CbxIssRet", {{"1 - Retida", "1"}, {"2 - Normal", "2"}, {"3 - Substituição tributária", "3"}});
    CbxExigIss = comboCfg(pgServico, "CbxExigIss",
                          {{"Exigivel", "0"}, {"Não Incidência", "1"}, {"Insenção", "2"}, {"Exportação", "3"}, {"Imunidade", "4"},
                           {"Suspensa por decisão judicial", "5"}, {"Suspensa por processo admnistrativo", "6"}});
    LblExigIss = new QLabel(s("Exigibilidade do ISS"), pgServico);
    CbxTipDes = comboCfg(pgServico, "CbxTipDes",
                         {{"Condicional", "C"}, {"Incondicional", "I"}, {"Aplicar desconto no total zerando o desconto", "A"}});
    ls->addRow(s("Item da lista de Serviço:"), EdtItemLista);
    ls->addRow(s("Código de Tributação do Município"), EdtCodTrib);
    ls->addRow(s("Situação tributária"), CbxIssRet);
    ls->addRow(LblExigIss, CbxExigIss);
    ls->addRow(s("Desconto"), CbxTipDes);
    PageControl->addTab(pgServico, s("SERVIÇO"));

    auto* pgValores = new QWidget(PageControl);
    auto* lv = new QVBoxLayout(pgValores);
    auto* grpAlq = new QGroupBox(s("ALIQUOTAS %"), pgValores);
    auto* la = new QGridLayout(grpAlq);
    EdtPis = valorCfg(grpAlq, "EdtPis");
    EdtCofins = valorCfg(grpAlq, "EdtCofins");
    EdtInss = valorCfg(grpAlq, "EdtInss");
    EdtIr = valorCfg(grpAlq, "EdtIr");
    EdtCsll = valorCfg(grpAlq, "EdtCsll");
    EdtIss = valorCfg(grpAlq, "EdtIss");
    const QList<QPair<const char*, TEditValor*>> aliquotas = {{"PIS", EdtPis}, {"COFINS", EdtCofins}, {"INSS", EdtInss},
                                                              {"IR", EdtIr},   {"CSLL", EdtCsll},     {"ISS", EdtIss}};
    for (int i = 0; i < aliquotas.size(); ++i) {
        la->addWidget(new QLabel(s(aliquotas[i].first), grpAlq), 0, i);
        la->addWidget(aliquotas[i].second, 1, i);
    }
    lv->addWidget(grpAlq);
    ChkZeraIss = new QCheckBox(s("Zerar valor do ISS"), pgValores);
    ChkZeraIss->setObjectName(s("ChkZeraIss"));
    lv->addWidget(ChkZeraIss);
    auto* lt = new QFormLayout;
    EdtPorCntTrib = valorCfg(pgValores, "EdtPorCntTrib");
    EdtFonteTrib = editCfg(pgValores, "EdtFonteTrib", 30);
    lt->addRow(s("Total Aproximado de Tributos:"), EdtPorCntTrib);
    lt->addRow(s("Fonte:"), EdtFonteTrib);
    lv->addLayout(lt);
    PageControl->addTab(pgValores, s("VALORES"));

    auto* pgImpressao = new QWidget(PageControl);
    auto* li = new QGridLayout(pgImpressao);
    EdtUrlCons = editCfg(pgImpressao, "EdtUrlCons", 500);
    li->addWidget(new QLabel(s("URL de autenticação:"), pgImpressao), 0, 0);
    li->addWidget(EdtUrlCons, 0, 1);
    auto* grpLogo = new QGroupBox(s("LOGO"), pgImpressao);
    auto* lg = new QVBoxLayout(grpLogo);
    ImgLogoNfse = new QLabel(grpLogo);
    ImgLogoNfse->setObjectName(s("ImgLogoNfse"));
    ImgLogoNfse->setMinimumSize(160, 80);
    lg->addWidget(ImgLogoNfse);
    btnSelLogoNfse = new QPushButton(s("Selecionar"), grpLogo);
    btnSelLogoNfse->setObjectName(s("btnSelLogoNfse"));
    lg->addWidget(btnSelLogoNfse);
    li->addWidget(grpLogo, 1, 0, 1, 2);
    PageControl->addTab(pgImpressao, s("IMPRESSÃO"));
    lp->addRow(PageControl);
    // The web login and the numbering beside the defaults: the window fits a 1024 x 768 screen.
    auto* meio = new QHBoxLayout;
    meio->addWidget(grpPadrao, 3);
    lay->addLayout(meio);

    auto* lb = new QFormLayout;
    EdtCnae = editCfg(this, "EdtCnae", 10);
    ChkTestes = new QCheckBox(s("Habilitar ambiente de testes"), this);
    ChkTestes->setObjectName(s("ChkTestes"));
    EdtUsuario = editCfg(this, "EdtUsuario", 30);
    EdtSenha = editCfg(this, "EdtSenha", 30);
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtFrase = editCfg(this, "EdtFrase", 100);
    EdtFrase->setEchoMode(QLineEdit::Password);
    LblFrase = new QLabel(s("Frase Secreta"), this);
    CbxTributacao = comboCfg(this, "CbxTributacao",
                             {{"", ""}, {"1 - Isento de ISS", "0"}, {"2 - Não incidência no municipio", "1"}, {"3 - Imune", "2"},
                              {"4 - Exigibilidade Susp. Dec. J/Proc. A", "3"}, {"5 - Não tributável", "4"}, {"6 - Tributável", "5"},
                              {"7 - Tributável fixo", "6"}, {"8 - Tributavel S.N.", "7"},
                              {"9 - Micro empreendedor individual (MEI)", "8"}});
    CbxTributacao->setToolTip(s("Apenas provedor IssDSF"));
    EdtNumRps = new QSpinBox(this);
    EdtNumRps->setObjectName(s("EdtNumRps"));
    EdtNumRps->setRange(0, 999999999);
    lb->addRow(s("CNAE"), EdtCnae);
    lb->addRow(ChkTestes);
    lb->addRow(s("Usuário"), EdtUsuario);
    lb->addRow(s("Senha"), EdtSenha);
    lb->addRow(LblFrase, EdtFrase);
    lb->addRow(s("Tributação "), CbxTributacao);
    lb->addRow(s("Número atual do RPS:"), EdtNumRps);
    meio->addLayout(lb, 2);
    BtnSalva = new QPushButton(s("&Salvar"), this);
    BtnSalva->setObjectName(s("BtnSalva"));
    lay->addWidget(BtnSalva);

    connect(ImgLocProd, &QToolButton::clicked, this, &TFrmCfgNFSeZv::ImgLocProdClick);
    connect(btnSelLogoNfse, &QPushButton::clicked, this, &TFrmCfgNFSeZv::btnSelLogoNfseClick);
    connect(BtnSalva, &QPushButton::clicked, this, &TFrmCfgNFSeZv::BtnSalvaClick);
    EscolheLogo = [this] {
        return QFileDialog::getOpenFileName(this, s("Logo da NFS-e"), QString(), s("*.bmp , *.jpg , *.jpeg;(*.bmp *.jpg *.jpeg)"));
    };

    Config.Abre();
    ligaControles();
    mostra();
    const bool bFrase = Config.MostraFrase(), bExig = Config.MostraExigIss();
    LblFrase->setVisible(bFrase);
    EdtFrase->setVisible(bFrase);
    LblExigIss->setVisible(bExig);
    CbxExigIss->setVisible(bExig);
    CarregaLogo();
    m_p.LigaPrevineFormHide(this);
}

QList<QPair<QComboBox*, const char*>> TFrmCfgNFSeZv::combos() const
{
    return {{CbxTipoCert, "CM_TIP_CERT"}, {CbxTipoRps, "CM_TIP_RPS"},       {CbxNatOpe, "CM_NAT_OPE"},
            {CbxRegTrib, "CM_REG_TRIB"},  {CbxIssRet, "CM_ISS_RET"},        {CbxExigIss, "CM_EXIG_ISS"},
            {CbxTipDes, "CM_TIP_DES_SV"}, {CbxTributacao, "CM_TRIB_UTA_CAO"}};
}

// Each control writes its column as the user changes it.
void TFrmCfgNFSeZv::ligaControles()
{
    for (const auto& [c, coluna] : combos())
        connect(c, &QComboBox::currentIndexChanged, this, [this, c = c, coluna = coluna] {
            if (!m_mostrando) {
                Config.Define(s(coluna), c->currentData().toString());
                atualizaBotoes();
            }
        });
    const auto caixa = [this](QCheckBox* c, const char* coluna, const char* sim, const char* nao) {
        connect(c, &QCheckBox::toggled, this, [this, coluna, sim, nao](bool b) {
            if (!m_mostrando) {
                Config.Define(s(coluna), s(b ? sim : nao));
                atualizaBotoes();
            }
        });
    };
    caixa(ChkRegEsp, "CM_REG_ESP", "1", "2");
    caixa(ChkSimples, "CM_OPC_SIMPLES", "1", "2");
    caixa(ChkIncentivo, "CM_INC_ENT_CULT", "1", "2");
    caixa(ChkTestes, "CM_AMB_ENT", "T", "P");
    caixa(ChkZeraIss, "CM_ZERA_VAL_ISS", "S", "N");
    const auto texto = [this](QLineEdit* e, const char* coluna) {
        connect(e, &QLineEdit::textEdited, this, [this, coluna](const QString& t) {
            Config.Define(s(coluna), t);
            atualizaBotoes();
        });
    };
    texto(EdtSerie, "CM_SER_IE");
    texto(EdtItemLista, "CM_ITEM_LIST_SV");
    texto(EdtCodTrib, "CM_COD_TRIB");
    texto(EdtCnae, "CM_CNAE");
    texto(EdtUsuario, "CM_USUARIO");
    texto(EdtUrlCons, "CM_URL_CONS");
    texto(EdtFonteTrib, "CM_FONTE_TRIB");
    connect(EdtSenha, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.DefineSenha(t);
        atualizaBotoes();
    });
    connect(EdtFrase, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.DefineFrase(t);
        atualizaBotoes();
    });
    connect(EdtSenhaCert, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.DefineSenhaCert(t);
        atualizaBotoes();
    });
    const auto valor = [this](TEditValor* e, const char* coluna) {
        connect(e, &QLineEdit::textEdited, this, [this, e, coluna] {
            double d = 0;
            if (e->LeValor(d))
                Config.Define(s(coluna), d);
            atualizaBotoes();
        });
    };
    valor(EdtPis, "CM_ALQ_PIS");
    valor(EdtCofins, "CM_ALQ_COFINS");
    valor(EdtInss, "CM_ALQ_INSS");
    valor(EdtIr, "CM_ALQ_IR");
    valor(EdtCsll, "CM_ALQ_CSLL");
    valor(EdtIss, "CM_ALQ_ISS");
    valor(EdtPorCntTrib, "CM_POR_CNT_TRIB");
    connect(EdtNumRps, &QSpinBox::valueChanged, this, [this](int n) {
        if (!m_mostrando) {
            Config.Define(s("CM_NUM_RPS_ATU"), n);
            atualizaBotoes();
        }
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QDialog::close);
}

void TFrmCfgNFSeZv::mostra()
{
    m_mostrando = true;
    for (const auto& [c, coluna] : combos())
        c->setCurrentIndex(c->findData(Config.Texto(s(coluna)).trimmed()));
    ChkRegEsp->setChecked(Config.Texto(s("CM_REG_ESP")) == QLatin1String("1"));
    ChkSimples->setChecked(Config.Texto(s("CM_OPC_SIMPLES")) == QLatin1String("1"));
    ChkIncentivo->setChecked(Config.Texto(s("CM_INC_ENT_CULT")) == QLatin1String("1"));
    ChkTestes->setChecked(Config.Texto(s("CM_AMB_ENT")) != QLatin1String("P"));
    ChkZeraIss->setChecked(Config.Texto(s("CM_ZERA_VAL_ISS")).trimmed().toUpper() == QLatin1String("S"));
    EdtCertificadora->setText(Config.Texto(s("CM_CER_FIC")));
    EdtEmissao->setText(Config.Valor(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
    EdtVencimento->setText(Config.Valor(s("CM_DAT_VEN")).toDate().toString(s("dd/MM/yyyy")));
    EdtCertSel->setText(Config.Texto(s("CM_CERT_SEL")));
    EdtUF->setText(Config.Texto(s("CM_UF")));
    EdtMunicipio->setText(Config.Texto(s("CM_CID")));
    EdtSerie->setText(Config.Texto(s("CM_SER_IE")));
    EdtItemLista->setText(Config.Texto(s("CM_ITEM_LIST_SV")));
    EdtCodTrib->setText(Config.Texto(s("CM_COD_TRIB")));
    EdtCnae->setText(Config.Texto(s("CM_CNAE")));
    EdtUsuario->setText(Config.Texto(s("CM_USUARIO")));
    EdtSenha->setText(Config.Senha());
    EdtFrase->setText(Config.Frase());
    EdtSenhaCert->setText(Config.SenhaCert());
    EdtUrlCons->setText(Config.Texto(s("CM_URL_CONS")));
    EdtFonteTrib->setText(Config.Texto(s("CM_FONTE_TRIB")));
    EdtPis->DefineValor(Config.Valor(s("CM_ALQ_PIS")).toDouble());
    EdtCofins->DefineValor(Config.Valor(s("CM_ALQ_COFINS")).toDouble());
    EdtInss->DefineValor(Config.Valor(s("CM_ALQ_INSS")).toDouble());
    EdtIr->DefineValor(Config.Valor(s("CM_ALQ_IR")).toDouble());
    EdtCsll->DefineValor(Config.Valor(s("CM_ALQ_CSLL")).toDouble());
    EdtIss->DefineValor(Config.Valor(s("CM_ALQ_ISS")).toDouble());
    EdtPorCntTrib->DefineValor(Config.Valor(s("CM_POR_CNT_TRIB")).toDouble());
    EdtNumRps->setValue(Config.Valor(s("CM_NUM_RPS_ATU")).toInt());
    m_mostrando = false;
    atualizaBotoes();
}

void TFrmCfgNFSeZv::atualizaBotoes()
{
    BtnSalva->setEnabled(Config.Modificado() || Config.Inserindo());
}

void TFrmCfgNFSeZv::BtnSalvaClick()
{
    if (Config.Modificado() || Config.Inserindo())
        Config.Posta();
    atualizaBotoes();
}

void TFrmCfgNFSeZv::ImgLocProdClick()
{
    m_p.AlphaBlend(this, true);
    // The list opened with this window's password, not the NF-e's: the NFS-e may sign with another file.
    std::unique_ptr<QDialog> dlg = Janelas::CriaModal(s("TFrmSelCertificado"), m_p, this, {{"sSenhaCert", Config.SenhaCert()}});
    const int r = dlg ? dlg->exec() : QDialog::Rejected;
    m_p.AlphaBlend(this, false);
    if (r != QDialog::Accepted)
        return;
    // The file added there opened only with its own password: that is the one the engine needs.
    QByteArray senhaArquivo;
    if (QMetaObject::invokeMethod(dlg.get(), "SenhaDoArquivo", Qt::DirectConnection, Q_RETURN_ARG(QByteArray, senhaArquivo))
        && !senhaArquivo.isEmpty())
        Config.DefineSenhaCert(QString::fromUtf8(senhaArquivo));
    // The list returns its choice.
    const TLinhaCertificado c = dlg->property(Janelas::kPropriedadeEscolha).value<TLinhaCertificado>();
    Config.DefineCertificado(c.thumb, c.Emissao, c.Vencimento, c.Certificadora, c.NumSerie);
    mostra();
}

void TFrmCfgNFSeZv::btnSelLogoNfseClick()
{
    const QString sArquivo = EscolheLogo ? EscolheLogo() : QString();
    if (sArquivo.isEmpty())
        return;
    Config.GravaLogo(sArquivo);
    CarregaLogo();
}

void TFrmCfgNFSeZv::CarregaLogo()
{
    const QString sLogo = TCfgNFSeZv::CaminhoLogo();
    ImgLogoNfse->setPixmap(QFile::exists(sLogo) ? QPixmap(sLogo).scaled(160, 80, Qt::KeepAspectRatio) : QPixmap());
}

// Closing with changes asks whether to save them: Yes posts (a refused check keeps the window
// open), No drops them. The window ends with OK once a row is stored.
bool TFrmCfgNFSeZv::fecha()
{
    if (Config.Modificado() || Config.Inserindo()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações nas configurações da NFS-e?"), kAviso)) {
            if (!Config.Posta())
                return false;
        } else {
            Config.Cancela();
        }
    }
    setResult(Config.Inserindo() ? QDialog::Rejected : QDialog::Accepted);
    return true;
}

void TFrmCfgNFSeZv::closeEvent(QCloseEvent* e)
{
    if (!fecha()) {
        e->ignore();
        return;
    }
    QDialog::done(result());
    e->accept();
}

void TFrmCfgNFSeZv::reject()
{
    if (fecha())
        QDialog::done(result());
}
