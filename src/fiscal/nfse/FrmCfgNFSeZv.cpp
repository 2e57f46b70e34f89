#include "fiscal/nfse/FrmCfgNFSeZv.h"

#include "fiscal/comum/CertificadosNFe.h"
#include "core/Calendario.h"
#include "dfe/nfse/NFSeNacional.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfse/comum/ControlesNFSe.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCfgNFSeZv);

namespace {

using TOpcoesZv = QList<QPair<const char*, const char*>>; // caption, stored value

// The engine's lists: a choice among their items only.
QComboBox* comboZv(QWidget* pai, const char* nome, const TOpcoesZv& opcoes)
{
    QComboBox* c = ControlesNFSe::Combo(pai, nome, opcoes);
    c->setEditable(false);
    return c;
}

TEditValor* valorZv(QWidget* pai, const char* nome)
{
    auto* e = new TEditValor(pai);
    e->setObjectName(s(nome));
    e->DefineFormato(2, false);
    return e;
}

// The families' natures of the operation and the engine's cities' own codes.
TOpcoesZv naturezasZv()
{
    TOpcoesZv l = ControlesNFSe::Naturezas();
    static const char* const codigos[] = {"9",  "11", "12", "14", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59",
                                          "60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "70", "71", "72", "78",
                                          "79", "101", "111", "121", "201", "301", "501", "511", "541", "551", "601", "701"};
    for (const char* c : codigos)
        l.append(qMakePair(c, c));
    return l;
}

} // namespace

TFrmCfgNFSeZv::TFrmCfgNFSeZv(TDMPrincipal& principal, QWidget* pai) : TJanelaCfgNFSe(principal, pai, Config), Config(principal)
{
    setObjectName(s("FrmCfgNFSeZv"));
    setWindowTitle(s("CONFIGURAÇÕES NFS-E"));
    // A row of the national DPS's rules the program cannot use is told where the NFS-e is made.
    Calendario::AvisaProblemas(m_p.Mensagens(), zvnfs::Nacional::RegrasDoCalendario(), QStringLiteral("a NFS-e nacional"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);

    auto* grpCert = new QGroupBox(s("DADOS DO CERTIFICADO"), this);
    auto* lc = new QGridLayout(grpCert);
    ImgLocProd = new QToolButton(grpCert);
    ImgLocProd->setObjectName(s("ImgLocProd"));
    ImgLocProd->setText(s("..."));
    ImgLocProd->setToolTip(s("Selecionar certificado"));
    EdtCertificadora = ControlesNFSe::Texto(grpCert, "EdtCertificadora", 150, true);
    EdtEmissao = ControlesNFSe::Texto(grpCert, "EdtEmissao", 10, true);
    EdtVencimento = ControlesNFSe::Texto(grpCert, "EdtVencimento", 10, true);
    EdtCertSel = ControlesNFSe::Texto(grpCert, "EdtCertSel", 255, true);
    CbxTipoCert = comboZv(grpCert, "CbxTipoCert", {{"", ""}, {"A1 Browser", "A1"}, {"A3 Token, Cartão", "A3"}});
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
    EdtSenhaCert = ControlesNFSe::Texto(grpCert, "EdtSenhaCert", 100, false);
    EdtSenhaCert->setEchoMode(QLineEdit::Password);
    lc->addWidget(new QLabel(s("Senha do certificado"), grpCert), 4, 1);
    lc->addWidget(EdtSenhaCert, 4, 2, 1, 3);
    lay->addWidget(grpCert);

    auto* grpLocal = new QWidget(this);
    auto* ll = new QHBoxLayout(grpLocal);
    ll->setContentsMargins(0, 0, 0, 0);
    EdtUF = ControlesNFSe::Texto(grpLocal, "EdtUF", 2, true);
    EdtMunicipio = ControlesNFSe::Texto(grpLocal, "EdtMunicipio", 70, true);
    ll->addWidget(new QLabel(s("UF"), grpLocal));
    ll->addWidget(EdtUF);
    ll->addWidget(new QLabel(s("Município"), grpLocal));
    ll->addWidget(EdtMunicipio, 1);
    // The city list's provider, or the national standard, which every municipality has.
    CbxPadrao = comboZv(grpLocal, "CbxPadrao", {{"Provedor do município", "N"}, {"Padrão Nacional", "S"}});
    ll->addWidget(new QLabel(s("Padrão da NFS-e"), grpLocal));
    ll->addWidget(CbxPadrao, 1);
    lay->addWidget(grpLocal);

    auto* grpPadrao = new QGroupBox(s("PREENCHIMENTO PADRÃO"), this);
    auto* lp = new QFormLayout(grpPadrao);
    CbxTipoRps = comboZv(grpPadrao, "CbxTipoRps", ControlesNFSe::TiposRps());
    EdtSerie = ControlesNFSe::Texto(grpPadrao, "EdtSerie", 10, false);
    CbxNatOpe = comboZv(grpPadrao, "CbxNatOpe", naturezasZv());
    ChkRegEsp = new QCheckBox(s("Regime especial de Tributação"), grpPadrao);
    ChkRegEsp->setObjectName(s("ChkRegEsp"));
    CbxRegTrib = comboZv(grpPadrao, "CbxRegTrib", ControlesNFSe::RegimesZv());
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
    EdtItemLista = ControlesNFSe::Texto(pgServico, "EdtItemLista", 4, false);
    ControlesNFSe::ItemDaLista(EdtItemLista);
    EdtCodTrib = ControlesNFSe::Texto(pgServico, "EdtCodTrib", 20, false);
    CbxIssRet = comboZv(pgServico, "CbxIssRet", ControlesNFSe::SituacoesIss());
    CbxExigIss = comboZv(pgServico, "CbxExigIss",
                          {{"Exigivel", "0"}, {"Não Incidência", "1"}, {"Insenção", "2"}, {"Exportação", "3"}, {"Imunidade", "4"},
                           {"Suspensa por decisão judicial", "5"}, {"Suspensa por processo admnistrativo", "6"}});
    LblExigIss = new QLabel(s("Exigibilidade do ISS"), pgServico);
    CbxTipDes = comboZv(pgServico, "CbxTipDes",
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
    EdtPis = valorZv(grpAlq, "EdtPis");
    EdtCofins = valorZv(grpAlq, "EdtCofins");
    EdtInss = valorZv(grpAlq, "EdtInss");
    EdtIr = valorZv(grpAlq, "EdtIr");
    EdtCsll = valorZv(grpAlq, "EdtCsll");
    EdtIss = valorZv(grpAlq, "EdtIss");
    const QList<QPair<const char*, TEditValor*>> aliquotas = {{"PIS", EdtPis}, {"COFINS", EdtCofins}, {"INSS", EdtInss},
                                                              {"IR", EdtIr},   {"CSLL", EdtCsll},     {"ISS", EdtIss}};
    for (int i = 0; i < aliquotas.size(); ++i) {
        la->addWidget(new QLabel(s(aliquotas[i].first), grpAlq), 0, i);
        la->addWidget(aliquotas[i].second, 1, i);
        aliquota(aliquotas[i].second, s("Alíquota do ") + s(aliquotas[i].first),
                 aliquotas[i].second == EdtIss ? TTipoAliquotaNFSe::Iss : TTipoAliquotaNFSe::Percentual);
    }
    lv->addWidget(grpAlq);
    ChkZeraIss = new QCheckBox(s("Zerar valor do ISS"), pgValores);
    ChkZeraIss->setObjectName(s("ChkZeraIss"));
    lv->addWidget(ChkZeraIss);
    auto* lt = new QFormLayout;
    EdtPorCntTrib = valorZv(pgValores, "EdtPorCntTrib");
    EdtFonteTrib = ControlesNFSe::Texto(pgValores, "EdtFonteTrib", 30, false);
    lt->addRow(s("Total Aproximado de Tributos:"), EdtPorCntTrib);
    aliquota(EdtPorCntTrib, s("Total Aproximado de Tributos"));
    lt->addRow(s("Fonte:"), EdtFonteTrib);
    lv->addLayout(lt);
    PageControl->addTab(pgValores, s("VALORES"));

    auto* pgImpressao = new QWidget(PageControl);
    auto* li = new QGridLayout(pgImpressao);
    EdtUrlCons = ControlesNFSe::Texto(pgImpressao, "EdtUrlCons", 500, false);
    li->addWidget(new QLabel(s("URL de autenticação:"), pgImpressao), 0, 0);
    li->addWidget(EdtUrlCons, 0, 1);
    li->addWidget(grupoLogo(pgImpressao), 1, 0, 1, 2);
    PageControl->addTab(pgImpressao, s("IMPRESSÃO"));

    // The national standard's codes (the row's, every station's) and, for a proxy or a test
    // server, this installation's emitter hosts (blank: the emitter's own addresses). A code has
    // room for a digit more, so one typed too long is refused at the save, never cut.
    auto* pgNacional = new QWidget(PageControl);
    auto* ln = new QFormLayout(pgNacional);
    EdtClassTrib = ControlesNFSe::Texto(pgNacional, "EdtClassTrib", 7, false);
    EdtClassTrib->setPlaceholderText(s("000001"));
    EdtIndOpNac = ControlesNFSe::Texto(pgNacional, "EdtIndOpNac", 7, false);
    EdtIndOpNac->setPlaceholderText(s("100301"));
    EdtNbsNac = ControlesNFSe::Texto(pgNacional, "EdtNbsNac", 13, false);
    EdtNbsNac->setPlaceholderText(s("9 algarismos ou 1.1403.10.00"));
    ChkAliqMunicipio = new QCheckBox(s("A alíquota do ISS vem dos parâmetros do município no emissor nacional"), pgNacional);
    ChkAliqMunicipio->setObjectName(s("ChkAliqMunicipio"));
    EdtHostNacProducao = ControlesNFSe::Texto(pgNacional, "EdtHostNacProducao", 255, false);
    EdtHostNacProducao->setPlaceholderText(s("https://sefin.nfse.gov.br"));
    EdtHostNacHomologacao = ControlesNFSe::Texto(pgNacional, "EdtHostNacHomologacao", 255, false);
    EdtHostNacHomologacao->setPlaceholderText(s("https://sefin.producaorestrita.nfse.gov.br"));
    ln->addRow(s("Classificação tributária IBS/CBS (cClassTrib):"), EdtClassTrib);
    ln->addRow(s("Indicador de operação padrão (cIndOp):"), EdtIndOpNac);
    ln->addRow(s("NBS padrão dos serviços:"), EdtNbsNac);
    ln->addRow(ChkAliqMunicipio);
    ln->addRow(s("Emissor nacional, produção:"), EdtHostNacProducao);
    ln->addRow(s("Emissor nacional, produção restrita:"), EdtHostNacHomologacao);
    PageControl->addTab(pgNacional, s("PADRÃO NACIONAL"));
    lp->addRow(PageControl);
    // The web login and the numbering beside the defaults: the window fits a 1024 x 768 screen.
    auto* meio = new QHBoxLayout;
    meio->addWidget(grpPadrao, 3);
    lay->addLayout(meio);

    auto* lb = new QFormLayout;
    EdtCnae = ControlesNFSe::Texto(this, "EdtCnae", 10, false);
    ChkTestes = new QCheckBox(s("Habilitar ambiente de testes"), this);
    ChkTestes->setObjectName(s("ChkTestes"));
    EdtUsuario = ControlesNFSe::Texto(this, "EdtUsuario", 30, false);
    EdtSenha = ControlesNFSe::Texto(this, "EdtSenha", 30, false);
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtFrase = ControlesNFSe::Texto(this, "EdtFrase", 100, false);
    EdtFrase->setEchoMode(QLineEdit::Password);
    LblFrase = new QLabel(s("Frase Secreta"), this);
    CbxTributacao = comboZv(this, "CbxTributacao",
                             {{"", ""}, {"1 - Isento de ISS", "0"}, {"2 - Não incidência no municipio", "1"}, {"3 - Imune", "2"},
                              {"4 - Exigibilidade Susp. Dec. J/Proc. A", "3"}, {"5 - Não tributável", "4"}, {"6 - Tributável", "5"},
                              {"7 - Tributável fixo", "6"}, {"8 - Tributavel S.N.", "7"},
                              {"9 - Micro empreendedor individual (MEI)", "8"}});
    CbxTributacao->setToolTip(s("Apenas provedor IssDSF"));
    EdtNumRps = ControlesNFSe::Texto(this, "EdtNumRps", 9, false);
    EdtNumRps->setValidator(new QIntValidator(0, 999999999, EdtNumRps));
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
    connect(BtnSalva, &QPushButton::clicked, this, &TJanelaCfgNFSe::BtnSalvaClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QDialog::close);

    for (const auto& [e, c] : QList<QPair<QLineEdit*, const char*>>{
             {EdtCertificadora, "CM_CER_FIC"}, {EdtCertSel, "CM_CERT_SEL"},       {EdtUF, "CM_UF"},                {EdtMunicipio, "CM_CID"},
             {EdtSerie, "CM_SER_IE"},          {EdtItemLista, "CM_ITEM_LIST_SV"}, {EdtCodTrib, "CM_COD_TRIB"},     {EdtCnae, "CM_CNAE"},
             {EdtUsuario, "CM_USUARIO"},       {EdtUrlCons, "CM_URL_CONS"},       {EdtFonteTrib, "CM_FONTE_TRIB"}, {EdtSenha, "CM_SENHA"},
             {EdtFrase, "CM_FRASE"},           {EdtSenhaCert, "CM_SENHA_CERT"}})
        m_ligacoes << ligaTexto(e, c);
    for (const auto& [e, c] : QList<QPair<QLineEdit*, const char*>>{{EdtClassTrib, "CM_CLASS_TRIB_NAC"},
                                                                    {EdtIndOpNac, "CM_IND_OP_NAC"},
                                                                    {EdtNbsNac, "CM_NBS_NAC"},
                                                                    {EdtHostNacProducao, TCfgNFSeZv::kHostNacionalProducao},
                                                                    {EdtHostNacHomologacao, TCfgNFSeZv::kHostNacionalHomologacao}})
        m_ligacoes << ligaTexto(e, c, true);
    m_ligacoes << ligaData(EdtEmissao, "CM_DAT_EMI") << ligaData(EdtVencimento, "CM_DAT_VEN") << ligaCombo(CbxTipoCert, "CM_TIP_CERT")
               << ligaCombo(CbxTipoRps, "CM_TIP_RPS") << ligaCombo(CbxNatOpe, "CM_NAT_OPE") << ligaCombo(CbxRegTrib, "CM_REG_TRIB")
               << ligaCombo(CbxIssRet, "CM_ISS_RET") << ligaCombo(CbxExigIss, "CM_EXIG_ISS") << ligaCombo(CbxTipDes, "CM_TIP_DES_SV")
               << ligaCombo(CbxTributacao, "CM_TRIB_UTA_CAO") << ligaCombo(CbxPadrao, "CM_PADRAO_NAC");
    for (const auto& [k, c] :
         QList<QPair<QCheckBox*, const char*>>{{ChkRegEsp, "CM_REG_ESP"}, {ChkSimples, "CM_OPC_SIMPLES"}, {ChkIncentivo, "CM_INC_ENT_CULT"}})
        m_ligacoes << ligaSimNao(k, c);
    m_ligacoes << ligaAmbiente(ChkTestes)
               << ligaCaixa(ChkZeraIss, "CM_ZERA_VAL_ISS", "S", "N", [](const QString& v) { return v.trimmed().toUpper() == QLatin1String("S"); })
               << ligaCaixa(ChkAliqMunicipio, TCfgNFSeZv::kAliquotaDoMunicipio, "S", "N",
                            [](const QString& v) { return v == QLatin1String("S"); })
               << ligaValor(EdtPis, "CM_ALQ_PIS") << ligaValor(EdtCofins, "CM_ALQ_COFINS") << ligaValor(EdtInss, "CM_ALQ_INSS")
               << ligaValor(EdtIr, "CM_ALQ_IR") << ligaValor(EdtCsll, "CM_ALQ_CSLL") << ligaValor(EdtIss, "CM_ALQ_ISS")
               << ligaValor(EdtPorCntTrib, "CM_POR_CNT_TRIB");
    ligaNumRps();
    // A refused save on closing keeps the window; "No" drops the changes, and the family stays set
    // up once a row is stored.
    m_fecho = {true, true, true};

    Config.Abre();
    // A city of a family outside the engine keeps its own system unless the shop chooses the
    // national standard here; a city outside the city list has the national standard only.
    if (Config.Provedor() == QLatin1String("Nenhum") && !Config.SistemaDoMunicipio().isEmpty()) {
        CbxPadrao->setItemText(0, Config.SistemaDoMunicipio() + s(" (sistema do município)"));
    } else if (Config.Provedor() == QLatin1String("Nenhum")) {
        CbxPadrao->setItemText(0, s("Padrão Nacional"));
        CbxPadrao->removeItem(1);
        CbxPadrao->setEnabled(false);
    } else {
        CbxPadrao->setItemText(0, Config.Provedor() + s(" (lista de cidades)"));
    }
    colheAoAlterar();
    mostra();
    const bool bFrase = Config.MostraFrase(), bExig = Config.MostraExigIss();
    LblFrase->setVisible(bFrase);
    EdtFrase->setVisible(bFrase);
    LblExigIss->setVisible(bExig);
    CbxExigIss->setVisible(bExig);
    m_p.LigaPrevineFormHide(this);
}

bool TFrmCfgNFSeZv::PadraoNacional() const { return CbxPadrao->currentData().toString() == QLatin1String("S"); }

// Where the window offers no choice (a municipality outside the city list) its one item is
// the national standard already.
void TFrmCfgNFSeZv::EscolhePadraoNacional(bool bNacional)
{
    const int i = CbxPadrao->findData(bNacional ? QStringLiteral("S") : QStringLiteral("N"));
    if (i >= 0)
        CbxPadrao->setCurrentIndex(i);
}

void TFrmCfgNFSeZv::ImgLocProdClick()
{
    m_p.AlphaBlend(this, true);
    // The list opened with this window's password, not the NF-e's: the NFS-e may sign with another file.
    const std::optional<TLinhaCertificado> c = escolheCertificado();
    m_p.AlphaBlend(this, false);
    if (!c)
        return;
    Config.DefineCertificado(c->thumb, c->Emissao, c->Vencimento, c->Certificadora, c->NumSerie);
    mostra();
}
