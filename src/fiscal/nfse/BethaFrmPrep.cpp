#include "fiscal/nfse/BethaFrmPrep.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfse/BethaCaixas.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPrepNFSeBetha);
REGISTRA_JANELA(TFrmPrepNFSeGinfes);

using namespace ControlesBetha;

TFrmPrepNFSeFamilia::TFrmPrepNFSeFamilia(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal) {}

bool TFrmPrepNFSeFamilia::AbreRps()
{
    m_bAberto = true;
    const bool ok = abre();
    mostra();
    return ok;
}

void TFrmPrepNFSeFamilia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bAberto)
        AbreRps();
}

void TFrmPrepNFSeFamilia::mostra()
{
    m_bMostrando = true;
    for (const TLigacaoBetha& l : m_ligacoes)
        l.mostra();
    MostraCliente(m_p, codCliente(), m_cliente);
    BtnSalvar->setEnabled(editando());
    m_bAlterado = false;
    m_bMostrando = false;
}

TFrmPrepNFSeBethaBase::TFrmPrepNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes, IJanelasNFSeZv* janelas)
    : TFrmPrepNFSeFamilia(principal, pai)
{
    setObjectName(bGinfes ? s("FrmPrepNFSeGinfes") : s("FrmPrepNFSeBetha"));
    setWindowTitle(s("PREPARAR NFS-e"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeBetha>(principal, bGinfes, this);
        janelas = m_tela.get();
    }
    m_prep = std::make_unique<TPrepNFSeBetha>(principal, *janelas, bGinfes);
    m_prep->PedeTexto = [this](const QString& t, const QString& p, QString& v) {
        bool ok = false;
        const QString r = QInputDialog::getText(this, t, p, QLineEdit::Normal, QString(), &ok);
        if (ok)
            v = r;
        return ok;
    };
    auto col = [this](const char* c) { return [this, c] { return m_prep->Texto(QString::fromLatin1(c)); }; };
    auto def = [this](const char* c) { return [this, c](const QString& v) { m_prep->Altera(QString::fromLatin1(c), v); }; };
    const auto texto = &ControlesBetha::Texto;

    auto* lay = new QVBoxLayout(this);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(s("cxPageControl1"));
    lay->addWidget(cxPageControl1);

    // "Destinatário": the customer row, read-only.
    AbaCliente(cxPageControl1, bGinfes ? s("DADOS DO CLIENTE NA NF-e") : s("DADOS DO CLIENTE NA NFS-e"),
               {{"Razão Social", "CM_RAZ_SOC"}, {"Fantasia", "CM_FAN_TAS"}, {"CNPJ", "CM_CNPJ_CLI"}, {"IE", "CM_IE_CLI"},
                {"Telefone 1", "CM_TEL1_CLI"}, {"e-mail SPED", "CM_MAIL_SPED"}, {"Logradouro", "CM_LGR_DRO"}, {"Nº", "CM_NUM_END"},
                {"Complemento", "CM_COM_PLE"}, {"Bairro", "CM_BAI_CLI"}, {"Município", "CM_CID_CLI"}, {"UF", "CM_UF_CLI"},
                {"CEP", "CM_CEP_CLI"}},
               m_cliente, btnEditaCli);

    // "RPS".
    auto* rps = new QWidget(cxPageControl1);
    auto* lr = new QVBoxLayout(rps);
    auto* grp = new QGroupBox(s("DADOS DO RPS"), rps);
    auto* lg = new QGridLayout(grp);
    EdtNumRps = texto(grp, "EdtNumRps", 15, true);
    auto* serie = texto(grp, "EdtSerie", 15, false);
    auto* tipo = Combo(grp, "CbxTipoRps", TiposRps());
    auto* natureza = Combo(grp, "CbxNatureza", Naturezas());
    auto* regime = Combo(grp, "CbxRegime", Regimes());
    regime->setVisible(false);
    auto* regEsp = new QCheckBox(s("Regime especial de Tributação"), grp);
    regEsp->setObjectName(s("ChkRegEsp"));
    auto* cnae = texto(grp, "EdtCnae", 10, false);
    auto* simples = new QCheckBox(s("Simples Nacional"), grp);
    simples->setObjectName(s("ChkSimples"));
    auto* incentivo = new QCheckBox(s("Incentivador cultural"), grp);
    incentivo->setObjectName(s("ChkIncentivo"));
    lg->addWidget(new QLabel(s("Número"), grp), 0, 0);
    lg->addWidget(EdtNumRps, 0, 1);
    lg->addWidget(new QLabel(s("Série"), grp), 0, 2);
    lg->addWidget(serie, 0, 3);
    lg->addWidget(new QLabel(s("Tipo do RPS"), grp), 1, 0);
    lg->addWidget(tipo, 1, 1);
    lg->addWidget(new QLabel(s("Natureza da Operação"), grp), 1, 2);
    lg->addWidget(natureza, 1, 3);
    lg->addWidget(regEsp, 2, 0, 1, 2);
    lg->addWidget(simples, 2, 2);
    lg->addWidget(incentivo, 2, 3);
    lg->addWidget(cnae, 3, 0, 1, 2);
    auto* emissao = new QGroupBox(s("EMISSÃO"), grp);
    auto* le = new QHBoxLayout(emissao);
    auto* dataEmi = texto(emissao, "EdtDataEmi", 10, true);
    auto* hora = texto(emissao, "EdtHoraEmi", 8, true);
    EdtProtocolo = texto(emissao, "EdtProtocolo", 50, true);
    EdtSituacao = texto(emissao, "EdtSituacao", 30, true);
    for (const auto& [rotulo, w] : QList<QPair<const char*, QWidget*>>{{"Data", dataEmi}, {"Hora", hora}, {"Protocolo", EdtProtocolo}, {"Situação", EdtSituacao}}) {
        le->addWidget(new QLabel(s(rotulo), emissao));
        le->addWidget(w);
    }
    lg->addWidget(emissao, 4, 0, 1, 4);
    m_ligacoes << LigaTexto(EdtNumRps, col("CM_NUM_RPS"), def("CM_NUM_RPS")) << LigaTexto(serie, col("CM_SER_IE"), def("CM_SER_IE"))
               << LigaCombo(tipo, col("CM_TIP_RPS"), def("CM_TIP_RPS")) << LigaCombo(natureza, col("CM_NAT_OPE"), def("CM_NAT_OPE"))
               << LigaCombo(regime, col("CM_REG_TRIB"), def("CM_REG_TRIB")) << LigaSimNao(regEsp, col("CM_REG_ESP"), def("CM_REG_ESP"))
               << LigaTexto(cnae, col("CM_CNAE"), def("CM_CNAE")) << LigaSimNao(simples, col("CM_OPC_SIMPLES"), def("CM_OPC_SIMPLES"))
               << LigaSimNao(incentivo, col("CM_INC_ENT_CULT"), def("CM_INC_ENT_CULT")) << LigaTexto(hora, col("CM_HOR_EMI"), def("CM_HOR_EMI"))
               << LigaTexto(EdtProtocolo, col("CM_NUM_PROT"), def("CM_NUM_PROT"));
    m_ligacoes << TLigacaoBetha{[this, dataEmi] {
                                    dataEmi->setText(m_prep->Campo(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
                                    EdtSituacao->setText(m_prep->Situacao());
                                },
                                [] {}};

    auto* interno = new QTabWidget(grp);
    interno->setObjectName(s("cxPageControl2"));
    auto* servico = new QWidget(interno);
    auto* ls = new QGridLayout(servico);
    auto* item = texto(servico, "EdtItemLista", 4, false);
    auto* trib = texto(servico, "EdtCodTrib", 20, false);
    EdtMunicipio = texto(servico, "EdtMunicipio", 50, true);
    cxButton3 = new QPushButton(s("Emitente"), servico);
    cxButton3->setObjectName(s("cxButton3"));
    cxButton2 = new QPushButton(s("Destinatário"), servico);
    cxButton2->setObjectName(s("cxButton2"));
    MemoDiscr = new QPlainTextEdit(servico);
    MemoDiscr->setObjectName(s("MemoDiscr"));
    ls->addWidget(new QLabel(s("Item da lista de Serviço:"), servico), 0, 0);
    ls->addWidget(item, 0, 1);
    ls->addWidget(new QLabel(s("Código de Tributação do Município"), servico), 1, 0);
    ls->addWidget(trib, 1, 1);
    ls->addWidget(new QLabel(s("Município"), servico), 2, 0);
    ls->addWidget(EdtMunicipio, 2, 1);
    ls->addWidget(cxButton3, 2, 2);
    ls->addWidget(cxButton2, 2, 3);
    ls->addWidget(new QLabel(s("Discriminação"), servico), 3, 0);
    ls->addWidget(MemoDiscr, 4, 0, 1, 4);
    m_ligacoes << LigaTexto(item, col("CM_ITEM_LIST_SV"), def("CM_ITEM_LIST_SV")) << LigaTexto(trib, col("CM_COD_TRIB"), def("CM_COD_TRIB"));
    m_ligacoes << TLigacaoBetha{[this] {
                                    EdtMunicipio->setText(m_prep->Municipio());
                                    QString d = m_prep->Texto(s("CM_DISCR_SV"));
                                    MemoDiscr->setPlainText(d.replace(QLatin1Char('\r'), QLatin1Char('\n')));
                                },
                                [this] {
                                    QString d = MemoDiscr->toPlainText();
                                    m_prep->Altera(s("CM_DISCR_SV"), d.replace(QLatin1Char('\n'), QLatin1Char('\r')));
                                }};
    auto* valores = new QWidget(interno);
    auto* lv = new QGridLayout(valores);
    int i = 0;
    for (const auto& [rotulo, coluna] :
         QList<QPair<const char*, const char*>>{{"Serviços", "CM_VAL_SV"},          {"Deduções", "CM_VAL_DEDU"},        {"PIS", "CM_VAL_PIS"},
                                                {"COFINS", "CM_VAL_COFINS"},        {"INSS", "CM_VAL_INSS"},            {"IR", "CM_VAL_IR"},
                                                {"CSLL", "CM_VAL_CSLL"},            {"ISS", "CM_VAL_ISS"},              {"Aliquota (%)", "CM_ALQ_SV"},
                                                {"Base de cálculo", "CM_BC_CALC"},  {"ISS Retido", "CM_VAL_ISS_RET"},   {"Outras Retenções", "CM_VAL_OUTRAS_RET"},
                                                {"Desc. condicional", "CM_VAL_DES_COND"}, {"Desc. incond.", "CM_VAL_DES_INCOND"},
                                                {"Valor líquido ", "CM_VAL_LIQ_NFSE"}}) {
        auto* e = new TEditValor(valores);
        e->setObjectName(s("Edt_") + s(coluna));
        e->DefineFormato(2, false);
        lv->addWidget(new QLabel(s(rotulo), valores), i / 3, (i % 3) * 2);
        lv->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
        const char* c = coluna;
        m_ligacoes << LigaValor(e, [this, c] { return m_prep->Campo(QString::fromLatin1(c)).toDouble(); },
                                [this, c](double d) {
                                    if (qAbs(d - m_prep->Campo(QString::fromLatin1(c)).toDouble()) >= 0.005)
                                        m_prep->Altera(QString::fromLatin1(c), d);
                                });
    }
    auto* issRet = Combo(valores, "CbxIssRet", SituacoesIss());
    lv->addWidget(new QLabel(s("Situação tributária"), valores), i / 3 + 1, 0);
    lv->addWidget(issRet, i / 3 + 1, 1);
    m_ligacoes << LigaCombo(issRet, col("CM_ISS_RET"), def("CM_ISS_RET"));
    cxButton9 = new QPushButton(s("Recalcular"), valores);
    cxButton9->setObjectName(s("cxButton9"));
    lv->addWidget(cxButton9, i / 3 + 1, 5);
    interno->addTab(servico, s("SERVIÇO"));
    interno->addTab(valores, s("VALORES"));
    interno->setCurrentIndex(bGinfes ? 1 : 0);
    lg->addWidget(interno, 5, 0, 1, 4);
    lr->addWidget(grp);
    cxPageControl1->addTab(rps, s("RPS"));
    cxPageControl1->setCurrentIndex(1);

    BarraPreparacao(this, lay, BtnSalvar, cxButton4, cxButton5, cxButton7, cxButton8);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFSeBethaBase::BtnSalvarClick);
    connect(cxButton4, &QPushButton::clicked, this, &TFrmPrepNFSeBethaBase::cxButton4Click);
    connect(cxButton5, &QPushButton::clicked, this, &TFrmPrepNFSeBethaBase::cxButton5Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFrmPrepNFSeBethaBase::cxButton7Click);
    connect(cxButton8, &QPushButton::clicked, this, &TFrmPrepNFSeBethaBase::cxButton8Click);
    connect(cxButton9, &QPushButton::clicked, this, &TFrmPrepNFSeBethaBase::cxButton9Click);
    connect(cxButton2, &QPushButton::clicked, this, [this] {
        colhe();
        m_prep->LocalDoServico(true);
        mostra();
    });
    connect(cxButton3, &QPushButton::clicked, this, [this] {
        colhe();
        m_prep->LocalDoServico(false);
        mostra();
    });
    connect(btnEditaCli, &QPushButton::clicked, this, [this] {
        EditaCliente(m_p, this, m_prep->Campo(s("CM_COD_CLI")).toInt());
        mostra();
    });
    LigaAlteracoes(this, m_bMostrando, [this] { BtnSalvar->setEnabled(true); });
}

TFrmPrepNFSeBethaBase::~TFrmPrepNFSeBethaBase() = default;

bool TFrmPrepNFSeBethaBase::abre()
{
    m_prep->iCodOs = iCodOs;
    m_prep->iCodCli = iCodCli;
    m_prep->dTotSv = TCentavos::DeCentavos(iTotSv).Reais();
    m_prep->dTotDesc = TCentavos::DeCentavos(iTotDesc).Reais();
    return m_prep->Abre(iCodRps);
}

QVariant TFrmPrepNFSeBethaBase::codCliente() const { return m_prep->Campo(s("CM_COD_CLI")); }

bool TFrmPrepNFSeBethaBase::editando() const { return m_prep->Editando(); }

void TFrmPrepNFSeBethaBase::colhe()
{
    for (const TLigacaoBetha& l : m_ligacoes)
        l.colhe();
}

void TFrmPrepNFSeBethaBase::BtnSalvarClick()
{
    colhe();
    m_prep->Salva();
    mostra();
}

void TFrmPrepNFSeBethaBase::cxButton4Click()
{
    colhe();
    m_prep->Emitir();
    mostra();
}

void TFrmPrepNFSeBethaBase::cxButton5Click() { m_prep->Imprimir(); }

void TFrmPrepNFSeBethaBase::cxButton7Click()
{
    colhe();
    Janelas::AbreModal(m_prep->Ginfes() ? s("TFrmCfgNFSeGinfes") : s("TFrmCfgNFSeBetha"), m_p, this);
    m_prep->CarregaCliente();
    mostra();
}

void TFrmPrepNFSeBethaBase::cxButton8Click()
{
    if (m_prep->ExcluirRPS())
        done(QDialog::Accepted);
}

void TFrmPrepNFSeBethaBase::cxButton9Click()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja recalcular o RPS?"), kPergunta))
        return;
    colhe();
    m_prep->RecalcRPS();
    mostra();
}

void TFrmPrepNFSeBethaBase::closeEvent(QCloseEvent* e)
{
    colhe();
    if (m_prep->Editando()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no RPS?"), kAviso))
            m_prep->Salva();
        else
            m_prep->Cancela();
    }
    QDialog::closeEvent(e);
}
