/*
 * Builds the window where one RPS is prepared and ties its controls to TPrepNFSeSigCorp, which
 * holds the row being edited. Each binding in m_ligacoes has two halves: one shows the row in the
 * controls, the other collects the controls into the row. mostra() brings the window up to date,
 * and colhe() must succeed before an action relies on what the user typed. An issued or cancelled
 * row stops at colhe(), which puts the stored values back on screen.
 */
#include "fiscal/nfse/SigCorpFrmPrep.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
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

namespace {

// Each pair is the text the user reads and the code kept in the row: choosing "Isenta" stores "is"
// in CM_SITU_RPS. The second table does the same for CM_TIP_TOM.
const QList<QPair<const char*, const char*>> kSituacoesSigCorp = {
    {"Tributada no prestador", "tp"}, {"Tributada no tomador", "tt"}, {"Isenta", "is"}, {"Imune", "im"}, {"Não tributada", "nt"}};
const QList<QPair<const char*, const char*>> kTomadoresSigCorp = {{"1 - PFNI (Somente com Autorização da Prefeitura)", "1"},
                                                                   {"2 - Pessoa Física", "2"},
                                                                   {"3 - Jurídica do Município", "3"},
                                                                   {"4 - Jurídica de Fora", "4"},
                                                                   {"5 - Jurídica de Fora do País", "5"}};

} // namespace

TFrmPrepNFSeSigCorp::TFrmPrepNFSeSigCorp(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmPrepNFSeFamilia(principal, pai, {"TFrmCfgNFSeSigCorp"})
{
    setObjectName(s("FrmPrepNFSeSigCorp"));
    setWindowTitle(s("PREPARAR NFS-e SIGCORP"));
    // A caller may pass its own windows object, which must then outlive this form. Without one the
    // form owns a screen version in m_tela. That member is declared before m_prep, so it is
    // destroyed after it, and the reference given to m_prep stays valid.
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        janelas = m_tela.get();
    }
    m_prep = std::make_unique<TPrepNFSeSigCorp>(principal, *janelas);
    usa(*m_prep);
    // This is the same query the settings class uses, so both windows agree on the municipality.
    // Here it changes only two captions on the values page; the columns behind them are the same.
    const bool londrina =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed()
        == QLatin1String("4113700");
    const auto texto = &ControlesNFSe::Texto;

    // "Destinatário": the customer, read-only.
    paginas(s("DADOS DO CLIENTE NA NF-e"),
            {{"Razão Social", "CM_RAZ_SOC"}, {"Pessoa", "Pessoa"}, {"CNPJ", "CM_CNPJ_CLI"}, {"IE", "CM_IE_CLI"},
             {"Fantasia", "CM_FAN_TAS"}, {"Telefone 1", "CM_TEL1_CLI"}, {"e-mail SPED", "CM_MAIL_SPED"}, {"Logradouro", "CM_END_CLI"},
             {"Nº", "CM_NUM_END"}, {"Complemento", "CM_COM_PLE"}, {"Bairro", "CM_BAI_CLI"}, {"CEP", "CM_CEP_CLI"},
             {"Município", "CM_CID_CLI"}, {"UF", "CM_UF_CLI"}});

    // "RPS".
    auto* rps = new QWidget(cxPageControl1);
    auto* lr = new QVBoxLayout(rps);
    auto* grp = new QGroupBox(s("DADOS DO RPS"), rps);
    auto* lg = new QGridLayout(grp);
    auto* interno = new QTabWidget(grp);
    interno->setObjectName(s("cxPageControl2"));
    auto* servico = new QWidget(interno);
    auto* ls = new QGridLayout(servico);
    auto* codSv = texto(servico, "EdtCodSv", 20, false);
    // The municipality box is read-only: its text comes from m_prep->Municipio(), and the picker
    // button beside it is the way to change it here.
    EdtMunicipio = texto(servico, "EdtMunicipio", 50, true);
    Image4 = new QPushButton(s("..."), servico);
    Image4->setObjectName(s("Image4"));
    Image4->setToolTip(s("Selecionar o município"));
    BtnEmitente = new QPushButton(s("Emitente"), servico);
    BtnEmitente->setObjectName(s("cxButton3"));
    BtnDestinatario = new QPushButton(s("Destinatário"), servico);
    BtnDestinatario->setObjectName(s("cxButton2"));
    MemoDescricao = new QPlainTextEdit(servico);
    MemoDescricao->setObjectName(s("MemoDescricao"));
    ls->addWidget(new QLabel(s("Código do Serviço"), servico), 0, 0);
    ls->addWidget(codSv, 0, 1);
    ls->addWidget(new QLabel(s("Município da prestação"), servico), 1, 0);
    ls->addWidget(EdtMunicipio, 1, 1);
    ls->addWidget(Image4, 1, 2);
    ls->addWidget(BtnEmitente, 1, 3);
    ls->addWidget(BtnDestinatario, 1, 4);
    ls->addWidget(new QLabel(s("Descrição do Serviço"), servico), 2, 0);
    ls->addWidget(MemoDescricao, 3, 0, 1, 5);
    m_ligacoes << liga(codSv, "CM_COD_SV");
    // The row keeps line breaks as carriage returns while the memo uses line feeds, so each half
    // converts in its own direction. "Revisão", line feed, "Filtro" is stored with a carriage
    // return between the words and comes back on two lines. The swap is one character for one, so
    // it doesn't affect the limit: a text of 520 characters is stored as its first 500. The
    // municipality is shown but not collected.
    m_ligacoes << TLigacaoNFSe{[this] {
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
    // CM_VAL_IRRF and CM_ALQ_SIMPLES carry Londrina's IR and ISSQN rate too, so code that reads
    // these columns must not take their names literally.
    const int n = grade(valores, lv,
                        {{"NF", "CM_VAL_NF"},
                         {"Base de cálculo", "CM_BASE_CALC"},
                         {"ISS Retido", "CM_RET_ISS"},
                         {"PIS", "CM_VAL_PIS"},
                         {"COFINS", "CM_VAL_COFINS"},
                         {"INSS", "CM_VAL_INSS"},
                         {londrina ? "IR" : "IRRF", "CM_VAL_IRRF"},
                         {"CSLL", "CM_VAL_CSLL"},
                         {londrina ? "Alíquota do ISSQN" : "Alíquota do simples", "CM_ALQ_SIMPLES"}},
                        true);
    cxButton9 = new QPushButton(s("Recalcular"), valores);
    cxButton9->setObjectName(s("cxButton9"));
    lv->addWidget(cxButton9, n, 5);
    interno->addTab(servico, s("SERVIÇO"));
    interno->addTab(valores, s("VALORES"));
    lg->addWidget(interno, 0, 0, 1, 4);
    EdtNumNFSe = texto(grp, "EdtNumNFSe", 15, true);
    auto* situ = ControlesNFSe::Combo(grp, "CbxSituacao", kSituacoesSigCorp);
    // Neither list accepts free text, so the user can pick only the codes in the tables above.
    situ->setEditable(false);
    auto* tomador = ControlesNFSe::Combo(grp, "CbxTipoTomador", kTomadoresSigCorp);
    tomador->setEditable(false);
    lg->addWidget(new QLabel(s("Número NFS-e"), grp), 1, 0);
    lg->addWidget(EdtNumNFSe, 1, 1);
    lg->addWidget(new QLabel(s("Situação"), grp), 2, 0);
    lg->addWidget(situ, 2, 1);
    lg->addWidget(new QLabel(s("Tipo do tomardor"), grp), 2, 2);
    lg->addWidget(tomador, 2, 3);
    m_ligacoes << ControlesNFSe::LigaCombo(situ, coluna("CM_SITU_RPS"), define("CM_SITU_RPS")) << ControlesNFSe::LigaCombo(tomador, coluna("CM_TIP_TOM"), define("CM_TIP_TOM"));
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
    // These fields are filled by the emission and not by the user, so the collecting half is empty
    // and nothing typed can reach them. A row with no emission date shows an empty box, because an
    // invalid date formats to empty text.
    m_ligacoes << TLigacaoNFSe{[this, dataEmi, hora] {
                                    dataEmi->setText(m_prep->Campo(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
                                    hora->setText(m_prep->Texto(s("CM_HOR_EMI")));
                                    EdtSituacao->setText(m_prep->Situacao());
                                    EdtHash->setText(m_prep->Texto(s("CM_HASH_NFSE")));
                                    EdtNumNFSe->setText(m_prep->Texto(s("CM_NUM_NFSE")));
                                },
                                [] {}};
    lr->addWidget(grp);
    cxPageControl1->addTab(rps, s("RPS"));
    cxPageControl1->setCurrentIndex(1);

    barra();
    // Typed changes are collected before the picker opens; otherwise the mostra() at the end would
    // overwrite them with the row's older values. A refused collection or a cancelled picker
    // leaves the municipality as it was. The row receives the IBGE code, and mostra() then
    // displays the matching name.
    connect(Image4, &QPushButton::clicked, this, [this] {
        if (!colhe())
            return;
        const std::optional<TMunicipio> municipio = Janelas::AbreEscolhaEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", QString()}}).Escolha<TMunicipio>();
        if (!municipio)
            return;
        m_prep->DefineMunicipio(municipio->ibge);
        mostra();
    });
}

// The destructor is defined here because the header only forward-declares TJanelasNFSeZvTela, and
// a unique_ptr needs the complete type to delete it.
TFrmPrepNFSeSigCorp::~TFrmPrepNFSeSigCorp() = default;

// Returns true when the caller may go on. With nothing changed it returns at once, even on an
// issued row, so actions that don't depend on an edit still work there. After a successful
// collection the flag is cleared, and the next call does no work until the user changes something
// again.
bool TFrmPrepNFSeSigCorp::colhe()
{
    if (!m_bAlterado)
        return true;
    const QString st = m_prep->Texto(s("CM_STA_TUS")).trimmed();
    // The status is written back with its own value only to make Altera() refuse and show its
    // notice. Letting the base collect instead would try the fields one after another, with a
    // refusal for each. mostra() then discards what was typed, and false tells the caller to stop.
    if (st == Codigo(TSituacaoRps::Emitido) || st == Codigo(TSituacaoRps::Cancelado)) {
        // One notice, and the row as it is stored.
        m_prep->Altera(s("CM_STA_TUS"), st);
        mostra();
        return false;
    }
    TFrmPrepNFSeFamilia::colhe();
    m_bAlterado = false;
    return true;
}
