#include "fiscal/nfse/SigCorpFrmPrep.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "ui/Editores.h"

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

REGISTRA_JANELA(TFrmPrepNFSeSigCorp);

using namespace ControlesBetha;

namespace {

const QList<QPair<const char*, const char*>> kSituacoesSigCorp = {
    {"Tributada no prestador", "tp"}, {"Tributada no tomador", "tt"}, {"Isenta", "is"}, {"Imune", "im"}, {"Não tributada", "nt"}};
const QList<QPair<const char*, const char*>> kTomadoresSigCorp = {{"1 - PFNI (Somente com Autorização da Prefeitura)", "1"},
                                                                   {"2 - Pessoa Física", "2"},
                                                                   {"3 - Jurídica do Município", "3"},
                                                                   {"4 - Jurídica de Fora", "4"},
                                                                   {"5 - Jurídica de Fora do País", "5"}};

} // namespace

TFrmPrepNFSeSigCorp::TFrmPrepNFSeSigCorp(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmPrepNFSeFamilia(principal, pai)
{
    setObjectName(s("FrmPrepNFSeSigCorp"));
    setWindowTitle(s("PREPARAR NFS-e SIGCORP"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        janelas = m_tela.get();
    }
    m_prep = std::make_unique<TPrepNFSeSigCorp>(principal, *janelas);
    m_prep->PedeTexto = [this](const QString& t, const QString& p, QString& v) {
        bool ok = false;
        const QString r = QInputDialog::getText(this, t, p, QLineEdit::Normal, QString(), &ok);
        if (ok)
            v = r;
        return ok;
    };
    const bool londrina =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed()
        == QLatin1String("4113700");
    auto col = [this](const char* c) { return [this, c] { return m_prep->Texto(QString::fromLatin1(c)); }; };
    auto def = [this](const char* c) { return [this, c](const QString& v) { m_prep->Altera(QString::fromLatin1(c), v); }; };
    const auto texto = &ControlesBetha::Texto;

    auto* lay = new QVBoxLayout(this);
    auto* abas = new QTabWidget(this);
    abas->setObjectName(s("cxPageControl1"));
    lay->addWidget(abas);
    // "Destinatário": the customer, read-only.
    AbaCliente(abas, s("DADOS DO CLIENTE NA NF-e"),
               {{"Razão Social", "CM_RAZ_SOC"}, {"Pessoa", "Pessoa"}, {"CNPJ", "CM_CNPJ_CLI"}, {"IE", "CM_IE_CLI"},
                {"Fantasia", "CM_FAN_TAS"}, {"Telefone 1", "CM_TEL1_CLI"}, {"e-mail SPED", "CM_MAIL_SPED"}, {"Logradouro", "CM_END_CLI"},
                {"Nº", "CM_NUM_END"}, {"Complemento", "CM_COM_PLE"}, {"Bairro", "CM_BAI_CLI"}, {"CEP", "CM_CEP_CLI"},
                {"Município", "CM_CID_CLI"}, {"UF", "CM_UF_CLI"}},
               m_cliente, btnEditaCli);

    // "RPS".
    auto* rps = new QWidget(abas);
    auto* lr = new QVBoxLayout(rps);
    auto* grp = new QGroupBox(s("DADOS DO RPS"), rps);
    auto* lg = new QGridLayout(grp);
    auto* interno = new QTabWidget(grp);
    interno->setObjectName(s("cxPageControl2"));
    auto* servico = new QWidget(interno);
    auto* ls = new QGridLayout(servico);
    auto* codSv = texto(servico, "EdtCodSv", 20, false);
    EdtMunicipio = texto(servico, "EdtMunicipio", 50, true);
    Image4 = new QPushButton(s("..."), servico);
    Image4->setObjectName(s("Image4"));
    Image4->setToolTip(s("Selecionar o município"));
    cxButton3 = new QPushButton(s("Emitente"), servico);
    cxButton3->setObjectName(s("cxButton3"));
    cxButton2 = new QPushButton(s("Destinatário"), servico);
    cxButton2->setObjectName(s("cxButton2"));
    MemoDescricao = new QPlainTextEdit(servico);
    MemoDescricao->setObjectName(s("MemoDescricao"));
    ls->addWidget(new QLabel(s("Código do Serviço"), servico), 0, 0);
    ls->addWidget(codSv, 0, 1);
    ls->addWidget(new QLabel(s("Município da prestação"), servico), 1, 0);
    ls->addWidget(EdtMunicipio, 1, 1);
    ls->addWidget(Image4, 1, 2);
    ls->addWidget(cxButton3, 1, 3);
    ls->addWidget(cxButton2, 1, 4);
    ls->addWidget(new QLabel(s("Descrição do Serviço"), servico), 2, 0);
    ls->addWidget(MemoDescricao, 3, 0, 1, 5);
    m_ligacoes << LigaTexto(codSv, col("CM_COD_SV"), def("CM_COD_SV"));
    m_ligacoes << TLigacaoBetha{[this] {
                                    EdtMunicipio->setText(m_prep->Municipio());
                                    QString d = m_prep->Texto(s("CM_DES_CRI"));
                                    MemoDescricao->setPlainText(d.replace(QLatin1Char('\r'), QLatin1Char('\n')));
                                },
                                [this] {
                                    QString d = MemoDescricao->toPlainText();
                                    m_prep->Altera(s("CM_DES_CRI"), d.replace(QLatin1Char('\n'), QLatin1Char('\r')).left(500));
                                }};
    auto* valores = new QWidget(interno);
    auto* lv = new QGridLayout(valores);
    int i = 0;
    for (const auto& [rotulo, coluna] : QList<QPair<const char*, const char*>>{
             {"NF", "CM_VAL_NF"},       {"Base de cálculo", "CM_BASE_CALC"}, {"ISS Retido", "CM_RET_ISS"},
             {"PIS", "CM_VAL_PIS"},     {"COFINS", "CM_VAL_COFINS"},         {"INSS", "CM_VAL_INSS"},
             {londrina ? "IR" : "IRRF", "CM_VAL_IRRF"}, {"CSLL", "CM_VAL_CSLL"},
             {londrina ? "Alíquota do ISSQN" : "Alíquota do simples", "CM_ALQ_SIMPLES"}}) {
        auto* e = new TEditValor(valores);
        e->setObjectName(s("Edt_") + s(coluna));
        e->DefineFormato(2, false);
        lv->addWidget(new QLabel(s(rotulo), valores), i / 3, (i % 3) * 2);
        lv->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
        const char* c = coluna;
        m_ligacoes << LigaValor(e, [this, c] { return m_prep->Campo(QString::fromLatin1(c)).toDouble(); },
                                [this, c](double d) {
                                    if (TCentavos::DeReais(d) != TCentavos::DeColuna(m_prep->Campo(QString::fromLatin1(c))))
                                        m_prep->Altera(QString::fromLatin1(c), d);
                                });
    }
    cxButton9 = new QPushButton(s("Recalcular"), valores);
    cxButton9->setObjectName(s("cxButton9"));
    lv->addWidget(cxButton9, i / 3 + 1, 5);
    interno->addTab(servico, s("SERVIÇO"));
    interno->addTab(valores, s("VALORES"));
    lg->addWidget(interno, 0, 0, 1, 4);
    EdtNumNFSe = texto(grp, "EdtNumNFSe", 15, true);
    auto* situ = Combo(grp, "CbxSituacao", kSituacoesSigCorp);
    situ->setEditable(false);
    auto* tomador = Combo(grp, "CbxTipoTomador", kTomadoresSigCorp);
    tomador->setEditable(false);
    lg->addWidget(new QLabel(s("Número NFS-e"), grp), 1, 0);
    lg->addWidget(EdtNumNFSe, 1, 1);
    lg->addWidget(new QLabel(s("Situação"), grp), 2, 0);
    lg->addWidget(situ, 2, 1);
    lg->addWidget(new QLabel(s("Tipo do tomardor"), grp), 2, 2);
    lg->addWidget(tomador, 2, 3);
    m_ligacoes << LigaCombo(situ, col("CM_SITU_RPS"), def("CM_SITU_RPS")) << LigaCombo(tomador, col("CM_TIP_TOM"), def("CM_TIP_TOM"));
    auto* emissao = new QGroupBox(s("EMISSÃO"), grp);
    auto* le = new QHBoxLayout(emissao);
    auto* dataEmi = texto(emissao, "EdtDataEmi", 10, true);
    auto* hora = texto(emissao, "EdtHoraEmi", 8, true);
    EdtSituacao = texto(emissao, "EdtSituacao", 30, true);
    EdtHash = texto(emissao, "EdtHash", 255, true);
    for (const auto& [rotulo, w] : QList<QPair<const char*, QWidget*>>{
             {"Data", dataEmi}, {"Hora", hora}, {"Situação", EdtSituacao}, {"Hash de Autencidade", EdtHash}}) {
        le->addWidget(new QLabel(s(rotulo), emissao));
        le->addWidget(w);
    }
    lg->addWidget(emissao, 3, 0, 1, 4);
    m_ligacoes << TLigacaoBetha{[this, dataEmi, hora] {
                                    dataEmi->setText(m_prep->Campo(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
                                    hora->setText(m_prep->Texto(s("CM_HOR_EMI")));
                                    EdtSituacao->setText(m_prep->Situacao());
                                    EdtHash->setText(m_prep->Texto(s("CM_HASH_NFSE")));
                                    EdtNumNFSe->setText(m_prep->Texto(s("CM_NUM_NFSE")));
                                },
                                [] {}};
    lr->addWidget(grp);
    abas->addTab(rps, s("RPS"));
    abas->setCurrentIndex(1);

    BarraPreparacao(this, lay, BtnSalvar, cxButton4, cxButton5, cxButton7, cxButton8);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFSeSigCorp::BtnSalvarClick);
    connect(cxButton4, &QPushButton::clicked, this, &TFrmPrepNFSeSigCorp::cxButton4Click);
    connect(cxButton5, &QPushButton::clicked, this, &TFrmPrepNFSeSigCorp::cxButton5Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFrmPrepNFSeSigCorp::cxButton7Click);
    connect(cxButton8, &QPushButton::clicked, this, &TFrmPrepNFSeSigCorp::cxButton8Click);
    connect(cxButton9, &QPushButton::clicked, this, &TFrmPrepNFSeSigCorp::cxButton9Click);
    const auto local = [this](bool bTomador) {
        if (!colhe())
            return;
        m_prep->LocalDoServico(bTomador);
        mostra();
    };
    connect(cxButton2, &QPushButton::clicked, this, [local] { local(true); });
    connect(cxButton3, &QPushButton::clicked, this, [local] { local(false); });
    connect(Image4, &QPushButton::clicked, this, [this] {
        if (!colhe() || Janelas::AbreModalEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", QString()}}) != QDialog::Accepted)
            return;
        m_prep->DefineMunicipio(m_p.sCodMunSel);
        mostra();
    });
    connect(btnEditaCli, &QPushButton::clicked, this, [this] {
        EditaCliente(m_p, this, m_prep->Campo(s("CM_COD_CLI")).toInt());
        mostra();
    });
    LigaAlteracoes(this, m_bMostrando, [this] {
        m_bAlterado = true;
        BtnSalvar->setEnabled(true);
    });
    m_p.LigaPrevineFormHide(this);
}

TFrmPrepNFSeSigCorp::~TFrmPrepNFSeSigCorp() = default;

bool TFrmPrepNFSeSigCorp::abre()
{
    m_prep->iCodOs = iCodOs;
    m_prep->iCodCli = iCodCli;
    m_prep->dTotSv = TCentavos::DeCentavos(iTotSv).Reais();
    return m_prep->Abre(iCodRps);
}

QVariant TFrmPrepNFSeSigCorp::codCliente() const { return m_prep->Campo(s("CM_COD_CLI")); }

bool TFrmPrepNFSeSigCorp::editando() const { return m_prep->Editando(); }

bool TFrmPrepNFSeSigCorp::colhe()
{
    if (!m_bAlterado)
        return true;
    const QString st = m_prep->Texto(s("CM_STA_TUS")).trimmed();
    if (st == Codigo(TSituacaoRps::Emitido) || st == Codigo(TSituacaoRps::Cancelado)) {
        // One notice, and the row as it is stored.
        m_prep->Altera(s("CM_STA_TUS"), st);
        mostra();
        return false;
    }
    for (const TLigacaoBetha& l : m_ligacoes)
        l.colhe();
    m_bAlterado = false;
    return true;
}

void TFrmPrepNFSeSigCorp::BtnSalvarClick()
{
    if (colhe())
        m_prep->Salva();
    mostra();
}

void TFrmPrepNFSeSigCorp::cxButton4Click()
{
    colhe();
    const bool emitida = m_prep->Emitir();
    mostra();
    if (emitida)
        done(QDialog::Accepted);
}

void TFrmPrepNFSeSigCorp::cxButton5Click() { m_prep->Imprimir(); }

void TFrmPrepNFSeSigCorp::cxButton7Click()
{
    colhe();
    Janelas::AbreModal(s("TFrmCfgNFSeSigCorp"), m_p, this);
    m_prep->CriaCliente();
    mostra();
}

void TFrmPrepNFSeSigCorp::cxButton8Click()
{
    if (m_prep->ExcluirRPS())
        done(QDialog::Accepted);
}

void TFrmPrepNFSeSigCorp::cxButton9Click()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja recalcular o RPS?"), kPergunta) || !colhe())
        return;
    m_prep->RecalcRPS();
    mostra();
}

void TFrmPrepNFSeSigCorp::closeEvent(QCloseEvent* e)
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
