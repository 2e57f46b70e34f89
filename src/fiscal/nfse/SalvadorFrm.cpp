#include "fiscal/nfse/SalvadorFrm.h"
#include "fiscal/nfse/SalvadorNFSe.h"

#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Municipios.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/BethaCfg.h"
#include "fiscal/nfse/FrmDMImpNFSe.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"
#include "ui/Cadastro.h"
#include "ui/Editores.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgNfseSalvador);
REGISTRA_JANELA(TFrmMsgRetornoNfseSalvador);
REGISTRA_JANELA(TFrmCfgNFSeSalvador);
REGISTRA_JANELA(TFrmPrepNFSeSalvador);

namespace {

using TOpcoes = QList<QPair<const char*, const char*>>;

// The lists of the settings and the preparation: shown text, stored code.
const struct {
    const char* coluna;
    TOpcoes opcoes;
} kListas[] = {
    {"CM_TIP_CERT", {{"A1 Browser", "A1"}, {"A3 Token, Cartão", "A3"}}},
    {"CM_TIP_RPS", {{"RPS", "1"}, {"Nota Fiscal Conjugada (Mista)", "2"}, {"Cupom", "3"}}},
    {"CM_NAT_OPE",
     {{"1 - Tributação no município", "1"}, {"2 - Tributação fora do município", "2"}, {"3 - Isenção", "3"}, {"4 - Imune", "4"},
      {"5 - Exigibilidade suspensa por decisão judicial", "5"}, {"6 - Exigibilidade suspensa por procedimento administrativo", "6"},
      {"7 - Não Incidência", "7"}}},
    {"CM_REG_TRIB",
     {{"1 - Microempresa municipal", "1"}, {"2 - Estimativa", "2"}, {"3 - Sociedade de profissionais", "3"}, {"4 - Cooperativa", "4"},
      {"5 - Microempresario individual", "5"}, {"6 - Microempresario empresa PP", "6"}, {"7 - Lucro Real", "7"}, {"8 - Lucro Presumido", "8"}}},
    {"CM_ISS_RET", {{"1 - Retida", "1"}, {"2 - Normal", "2"}, {"3 - Substituição tributária", "3"}}},
    {"CM_EXIG_ISS",
     {{"Exigivel", "0"}, {"Não Incidência", "1"}, {"Insenção", "2"}, {"Exportação", "3"}, {"Imunidade", "4"},
      {"Suspensa por decisão judicial", "5"}, {"Suspensa por processo admnistrativo", "6"}}},
    {"CM_TIP_DES_SV", {{"Condicional", "C"}, {"Incondicional", "I"}, {"Aplicar desconto no total zerando o desconto", "A"}}},
};

// The check boxes: ticked and not ticked.
const struct {
    const char* coluna;
    const char* rotulo;
    const char* sim;
    const char* nao;
} kCaixas[] = {{"CM_REG_ESP", "Regime especial de Tributação", "1", "2"},
               {"CM_OPC_SIMPLES", "Simples Nacional", "1", "2"},
               {"CM_INC_ENT_CULT", "Incentivador cultural", "1", "2"},
               {"CM_AMB_ENT", "Habilitar ambiente de testes", "T", "P"}};

QWidget* controle(QWidget* pai, const char* coluna, const char* rotulo, QFormLayout* lay, bool bSoLeitura = false)
{
    QWidget* w = nullptr;
    for (const auto& l : kListas)
        if (qstrcmp(l.coluna, coluna) == 0) {
            auto* c = new QComboBox(pai);
            c->setEditable(qstrcmp(coluna, "CM_TIP_CERT") != 0);
            for (const auto& [t, v] : l.opcoes)
                c->addItem(s(t), s(v));
            w = c;
        }
    for (const auto& k : kCaixas)
        if (qstrcmp(k.coluna, coluna) == 0)
            w = new QCheckBox(s(k.rotulo), pai);
    if (!w) {
        auto* e = new QLineEdit(pai);
        e->setReadOnly(bSoLeitura);
        if (qstrcmp(coluna, "CM_SENHA") == 0 || qstrcmp(coluna, "CM_SENHA_CERT") == 0)
            e->setEchoMode(QLineEdit::Password);
        w = e;
    }
    w->setObjectName(s(coluna));
    lay->addRow(qobject_cast<QCheckBox*>(w) ? QString() : s(rotulo), w);
    return w;
}

void mostraValor(QWidget* w, const QString& coluna, const QVariant& v)
{
    const QSignalBlocker b(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findData(v.toString().trimmed());
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(v.toString());
        else
            c->setCurrentIndex(-1);
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        for (const auto& x : kCaixas)
            if (coluna == QLatin1String(x.coluna))
                k->setChecked(v.toString().trimmed() == QLatin1String(x.sim));
    } else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(v.typeId() == QMetaType::QDate ? v.toDate().toString(s("dd/MM/yyyy")) : v.toString());
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(v.toString());
}

QVariant colheValor(QWidget* w, const QString& coluna)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findText(c->currentText());
        return i >= 0 ? c->itemData(i).toString() : c->currentText();
    }
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
        for (const auto& x : kCaixas)
            if (coluna == QLatin1String(x.coluna))
                return s(k->isChecked() ? x.sim : x.nao);
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    return qobject_cast<QLineEdit*>(w)->text();
}

// A field of a window: its column, label and whether it is only shown.
struct TCampoTela {
    const char* coluna;
    const char* rotulo;
    bool so;
};

template <std::size_t N>
void criaCampos(QWidget* corpo, QFormLayout* f, const TCampoTela (&campos)[N], QList<QPair<QWidget*, QString>>& lista)
{
    for (const TCampoTela& c : campos)
        lista << qMakePair(controle(corpo, c.coluna, c.rotulo, f, c.so), s(c.coluna));
}

// The control of a window's column, null when it shows none.
QWidget* campo(const QList<QPair<QWidget*, QString>>& campos, const char* sColuna)
{
    for (const auto& [w, c] : campos)
        if (c == QLatin1String(sColuna))
            return w;
    return nullptr;
}

bool numerica(const QString& c)
{
    return c.startsWith(QLatin1String("CM_VAL_")) || c.startsWith(QLatin1String("CM_ALQ_")) || c == QLatin1String("CM_BC_CALC");
}

} // namespace

// ---- boxes ----------------------------------------------------------------------------------------

TFrmMsgNfseSalvador::TFrmMsgNfseSalvador(TDMPrincipal& principal, QWidget* parent) : TFrmMsgNfseZv(principal, parent)
{
    setObjectName(s("FrmMsgNfseSalvador"));
}

TFrmMsgRetornoNfseSalvador::TFrmMsgRetornoNfseSalvador(TDMPrincipal& principal, QWidget* parent) : TFrmMsgRetornoNfseZv(principal, parent)
{
    setObjectName(s("FrmMsgRetornoNFseSalvador"));
}

TJanelasNFSeSalvador::TJanelasNFSeSalvador(TDMPrincipal& principal, QWidget* pai) : TJanelasNFSeZvTela(pai), m_p(principal), m_pai(pai) {}

TJanelasNFSeSalvador::~TJanelasNFSeSalvador() { delete m_caixa; }

void TJanelasNFSeSalvador::Progresso(const QString& sTexto)
{
    if (!m_caixa)
        m_caixa = new TFrmMsgNfseSalvador(m_p, nullptr);
    m_caixa->SetTexto(sTexto);
    if (!m_caixa->isVisible())
        m_caixa->show();
    m_caixa->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TJanelasNFSeSalvador::FimProgresso()
{
    if (m_caixa)
        m_caixa->close();
}

void TJanelasNFSeSalvador::Retorno(const TRetornoNFSeZv& retorno)
{
    TFrmMsgRetornoNfseSalvador caixa(m_p, m_pai);
    caixa.SetTitulo(retorno.sTitulo);
    for (const QString& p : retorno.paineis)
        caixa.CriaPainel(p);
    caixa.exec();
}

// ---- settings -------------------------------------------------------------------------------------

namespace FamiliaSalvador {

// The settings row: its columns, and a new one's defaults (the ISS of a shop's services is due,
// "Exigivel", unless the shop says otherwise).
const TCfgFamiliaNFSe kCfg = {
    "TAB_CFG_NFSE_SALVADOR",
    {QStringLiteral("CM_UF"),         QStringLiteral("CM_COD_MUN"),      QStringLiteral("CM_CID"),         QStringLiteral("CM_NUM_RPS_ATU"),
     QStringLiteral("CM_SER_IE"),     QStringLiteral("CM_TIP_RPS"),      QStringLiteral("CM_NAT_OPE"),     QStringLiteral("CM_DAT_EMI"),
     QStringLiteral("CM_DAT_VEN"),    QStringLiteral("CM_TIP_CERT"),     QStringLiteral("CM_THU_PRT"),     QStringLiteral("CM_CER_FIC"),
     QStringLiteral("CM_CERT_SEL"),   QStringLiteral("CM_REG_ESP"),      QStringLiteral("CM_REG_TRIB"),    QStringLiteral("CM_OPC_SIMPLES"),
     QStringLiteral("CM_INC_ENT_CULT"), QStringLiteral("CM_ITEM_LIST_SV"), QStringLiteral("CM_CNAE"),       QStringLiteral("CM_ISS_RET"),
     QStringLiteral("CM_ALQ_PIS"),    QStringLiteral("CM_ALQ_COFINS"),   QStringLiteral("CM_ALQ_INSS"),    QStringLiteral("CM_ALQ_IR"),
     QStringLiteral("CM_ALQ_CSLL"),   QStringLiteral("CM_ALQ_ISS"),      QStringLiteral("CM_COD_TRIB"),    QStringLiteral("CM_AMB_ENT"),
     QStringLiteral("CM_USUARIO"),    QStringLiteral("CM_SENHA"),        QStringLiteral("CM_NUM_SERIE"),   QStringLiteral("CM_EXIG_ISS"),
     QStringLiteral("CM_URL_CONS"),   QStringLiteral("CM_TIP_DES_SV"),   QStringLiteral("CM_SENHA_CERT")},
    {{QStringLiteral("CM_REG_ESP"), QStringLiteral("2")},
     {QStringLiteral("CM_OPC_SIMPLES"), QStringLiteral("2")},
     {QStringLiteral("CM_INC_ENT_CULT"), QStringLiteral("2")},
     {QStringLiteral("CM_AMB_ENT"), QStringLiteral("T")},
     {QStringLiteral("CM_EXIG_ISS"), QStringLiteral("0")},
     {QStringLiteral("CM_TIP_DES_SV"), QStringLiteral("I")}},
    "CM_COD_CFG_SALVADOR",
    false,
};

} // namespace FamiliaSalvador

TCfgNFSeSalvador::TCfgNFSeSalvador(TDMPrincipal& principal, IMensagens* mensagens)
    : TCfgNFSeFamilia(principal, FamiliaSalvador::kCfg, mensagens)
{
}

void TCfgNFSeSalvador::DefineCertificado(const QString& sCN, const QString& sSerie, const QString& sThumb, const QDate& dEmissao,
                                         const QDate& dVencimento)
{
    Define(s("CM_THU_PRT"), sThumb);
    Define(s("CM_CER_FIC"), sCN.left(250));
    Define(s("CM_NUM_SERIE"), sSerie);
    Define(s("CM_DAT_EMI"), dEmissao);
    Define(s("CM_DAT_VEN"), dVencimento);
    Define(s("CM_CERT_SEL"), (sCN.left(150) + s(" - Vencimento: ") + dVencimento.toString(s("dd/MM/yyyy"))).left(255));
}

bool TCfgNFSeSalvador::confere() { return confereComCertificado(); }

QVariant TCfgNFSeSalvador::valorGravado(const QString& col) const
{
    const QVariant x = Campo(col);
    if (col == QLatin1String("CM_SENHA") || col == QLatin1String("CM_SENHA_CERT"))
        return SegredoGravado(x.toString());
    if (col.startsWith(QLatin1String("CM_ALQ_")))
        return TCentavos::DeColuna(x).Reais();
    if (col.startsWith(QLatin1String("CM_DAT_")))
        return x.toDate().isValid() ? x : QVariant(QMetaType::fromType<QDate>());
    if (col == QLatin1String("CM_NUM_RPS_ATU"))
        return x.toInt();
    // The service item as the law writes it ("14.01") is kept as Salvador's messages and its RPS
    // carry it, four digits ("1401").
    if (col == QLatin1String("CM_ITEM_LIST_SV"))
        return FamiliaSalvador::ItemListaSalvador(x.toString());
    return x.toString().trimmed();
}

TFrmCfgNFSeSalvador::TFrmCfgNFSeSalvador(TDMPrincipal& principal, QWidget* pai) : TJanelaCfgNFSe(principal, pai, Config), Config(principal)
{
    setObjectName(s("FrmCfgNFSeSalvador"));
    setWindowTitle(s("CONFIGURAÇÕES NFS-E SALVADOR"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* area = new QScrollArea(this);
    auto* corpo = new QWidget(area);
    auto* f = new QFormLayout(corpo);
    const TCampoTela campos[] = {{"CM_CERT_SEL", "Certificado selecionado", true}, {"CM_CER_FIC", "Certificadora", true},
                  {"CM_DAT_EMI", "Emissão", true},                  {"CM_DAT_VEN", "Vencimento", true},
                  {"CM_UF", "UF", true},                            {"CM_CID", "Município", true},
                  {"CM_TIP_CERT", "Tipo do Certificado", false},     {"CM_SENHA_CERT", "Senha do certificado", false},
                  {"CM_SER_IE", "Série", false},
                  {"CM_TIP_RPS", "Tipo do RPS", false},             {"CM_NAT_OPE", "Natureza da Operação", false},
                  {"CM_REG_ESP", "", false},                        {"CM_REG_TRIB", "Regime", false},
                  {"CM_OPC_SIMPLES", "", false},                    {"CM_INC_ENT_CULT", "", false},
                  {"CM_COD_TRIB", "Código de Tributação do Município", false}, {"CM_ITEM_LIST_SV", "Item da lista de Serviço:", false},
                  {"CM_ISS_RET", "Situação tributária", false},     {"CM_ALQ_CSLL", "CSLL", false},
                  {"CM_ALQ_IR", "IR", false},                       {"CM_ALQ_INSS", "INSS", false},
                  {"CM_ALQ_COFINS", "COFINS", false},               {"CM_ALQ_PIS", "PIS", false},
                  {"CM_ALQ_ISS", "ISS", false},                     {"CM_EXIG_ISS", "Exigibilidade do ISS", false},
                  {"CM_TIP_DES_SV", "Desconto", false},             {"CM_URL_CONS", "URL de autenticação:", false},
                  {"CM_CNAE", "CNAE", false},                       {"CM_AMB_ENT", "", false},
                  {"CM_USUARIO", "Usuário", false},                 {"CM_SENHA", "Senha", false},
                  {"CM_NUM_RPS_ATU", "Número atual do RPS:", false}};
    // Each control bound to its column as the kind of control it is.
    const auto liga = [this](QWidget* w, const char* coluna) -> TLigacaoNFSe {
        if (auto* k = qobject_cast<QCheckBox*>(w))
            for (const auto& x : kCaixas)
                if (qstrcmp(coluna, x.coluna) == 0)
                    return ligaCaixa(k, coluna, x.sim, x.nao);
        if (auto* l = qobject_cast<QComboBox*>(w))
            return ligaCombo(l, coluna);
        auto* e = qobject_cast<QLineEdit*>(w);
        return qstrncmp(coluna, "CM_DAT_", 7) == 0 ? ligaData(e, coluna) : ligaTexto(e, coluna);
    };
    for (const TCampoTela& c : campos) {
        const QString coluna = s(c.coluna);
        QWidget* w = nullptr;
        if (coluna.startsWith(QLatin1String("CM_ALQ_"))) {
            auto* e = new TEditValor(corpo);
            e->setObjectName(coluna);
            e->DefineFormato(2, false);
            f->addRow(s(c.rotulo), e);
            m_ligacoes << ligaValor(e, c.coluna);
            aliquota(e, s("Alíquota do ") + s(c.rotulo),
                     coluna == QLatin1String("CM_ALQ_ISS") ? TTipoAliquotaNFSe::Iss : TTipoAliquotaNFSe::Percentual);
            w = e;
        } else if (coluna == QLatin1String("CM_NUM_RPS_ATU")) {
            w = EdtNumRps = qobject_cast<QLineEdit*>(controle(corpo, c.coluna, c.rotulo, f));
            ligaNumRps();
        } else {
            w = controle(corpo, c.coluna, c.rotulo, f, c.so);
            m_ligacoes << liga(w, c.coluna);
        }
        m_campos << qMakePair(w, coluna);
        // The logo of the notes this family prints from their XML, under their authentication address.
        if (coluna == QLatin1String("CM_URL_CONS"))
            f->addRow(grupoLogo(corpo));
    }
    area->setWidget(corpo);
    area->setWidgetResizable(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(area);
    auto* botoes = new QHBoxLayout;
    BtnCertificado = new QPushButton(s("Selecionar certificado"), this);
    BtnCertificado->setObjectName(s("BtnCertificado"));
    BtnSalva = new QPushButton(s("&Salvar"), this);
    BtnSalva->setObjectName(s("BtnSalva"));
    botoes->addWidget(BtnCertificado);
    botoes->addStretch();
    botoes->addWidget(BtnSalva);
    lay->addLayout(botoes);
    connect(BtnSalva, &QPushButton::clicked, this, &TJanelaCfgNFSe::BtnSalvaClick);
    connect(BtnCertificado, &QPushButton::clicked, this, &TFrmCfgNFSeSalvador::BtnCertificadoClick);
    // A refused save on closing keeps the window; after a "No" the family stays set up once a row
    // is stored.
    m_fecho.bRecusaFica = true;
    m_fecho.bNaoComLinhaAceita = true;
    Config.Abre();
    colheAoAlterar();
    mostra();
    m_p.LigaPrevineFormHide(this);
    resize(620, 700);
}

QWidget* TFrmCfgNFSeSalvador::Campo(const char* sColuna) const { return campo(m_campos, sColuna); }

void TFrmCfgNFSeSalvador::BtnCertificadoClick()
{
    // The certificates of this computer's store (the folder's PFX files and the tokens), read with
    // the password typed here, the family's own.
    const std::optional<TLinhaCertificado> l = escolheCertificado();
    if (!l)
        return;
    Config.DefineCertificado(l->Nome, l->NumSerie, l->thumb, QDate::fromString(l->Emissao, s("dd/MM/yyyy")),
                             QDate::fromString(l->Vencimento, s("dd/MM/yyyy")));
    mostra();
}

// ---- preparation ----------------------------------------------------------------------------------

TFrmPrepNFSeSalvador::TFrmPrepNFSeSalvador(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas) : TJanelaPrepNFSe(pai), m_p(principal)
{
    setObjectName(s("FrmPrepNFSeSalvador"));
    setWindowTitle(s("PREPARAR NFS-e SALVADOR"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeSalvador>(principal, this);
        janelas = m_tela.get();
    }
    Prep = std::make_unique<TPrepNFSeSalvador>(principal, *janelas);
    Prep->PedeTexto = EmitenteNFSe::CaixaDeTexto(this);
    auto* area = new QScrollArea(this);
    auto* corpo = new QWidget(area);
    auto* f = new QFormLayout(corpo);
    const TCampoTela campos[] = {{"CM_RAZ_SOC", "Destinatário", true},       {"CM_NUM_RPS", "Número", true},
                  {"CM_SER_IE", "Série", false},               {"CM_TIP_RPS", "Tipo do RPS", false},
                  {"CM_DAT_EMI", "Data", true},                {"CM_HOR_EMI", "Hora", true},
                  {"CM_NUM_PROT", "Protocolo", true},          {"CM_NAT_OPE", "Natureza da Operação", false},
                  {"CM_REG_ESP", "", false},                   {"CM_REG_TRIB", "Regime", false},
                  {"CM_OPC_SIMPLES", "", false},               {"CM_INC_ENT_CULT", "", false},
                  {"CM_ITEM_LIST_SV", "Item da lista de Serviço:", false}, {"CM_COD_TRIB", "Código de Tributação do Município", false}};
    criaCampos(corpo, f, campos, m_campos);
    // The place of service is shown by its name and stored by its IBGE code: it is chosen in the
    // picker or taken from the company or the taker, never typed.
    auto* mun = new QHBoxLayout;
    EdtMunicipio = new QLineEdit(corpo);
    EdtMunicipio->setObjectName(s("EdtMunicipio"));
    EdtMunicipio->setReadOnly(true);
    BtnMunicipio = new QToolButton(corpo);
    BtnMunicipio->setObjectName(s("BtnMunicipio"));
    BtnMunicipio->setText(s("..."));
    BtnMunicipio->setToolTip(s("Selecionar o município"));
    BtnEmitente = new QPushButton(s("Emitente"), corpo);
    BtnEmitente->setObjectName(s("BtnEmitente"));
    BtnDestinatario = new QPushButton(s("Destinatário"), corpo);
    BtnDestinatario->setObjectName(s("BtnDestinatario"));
    mun->addWidget(EdtMunicipio, 1);
    mun->addWidget(BtnMunicipio);
    mun->addWidget(BtnEmitente);
    mun->addWidget(BtnDestinatario);
    f->addRow(s("Município do serviço"), mun);
    const TCampoTela valores[] = {{"CM_ISS_RET", "Situação tributária", false},
                  {"CM_EXIG_ISS", "Exigibilidade do ISS", false}, {"CM_VAL_SV", "Valor dos serviços", false},
                  {"CM_VAL_DES_INCOND", "Desconto incondicionado", false}, {"CM_VAL_DES_COND", "Desconto condicionado", false},
                  {"CM_BC_CALC", "Base de cálculo", false},    {"CM_ALQ_SV", "Alíquota ISS %", false},
                  {"CM_VAL_ISS", "ISS", false},                {"CM_VAL_ISS_RET", "ISS retido", false},
                  {"CM_VAL_PIS", "PIS", false},                {"CM_VAL_COFINS", "COFINS", false},
                  {"CM_VAL_INSS", "INSS", false},              {"CM_VAL_IR", "IR", false},
                  {"CM_VAL_CSLL", "CSLL", false},              {"CM_VAL_LIQ_NFSE", "Valor líquido", false}};
    criaCampos(corpo, f, valores, m_campos);
    auto* desc = new QPlainTextEdit(corpo);
    desc->setObjectName(s("CM_DISCR_SV"));
    f->addRow(s("Discriminação"), desc);
    m_campos << qMakePair(static_cast<QWidget*>(desc), s("CM_DISCR_SV"));
    auto* situ = new QLineEdit(corpo);
    situ->setObjectName(s("EdtSituacao"));
    situ->setReadOnly(true);
    f->addRow(s("Situação"), situ);
    area->setWidget(corpo);
    area->setWidgetResizable(true);
    auto* lay = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(s("PageControl"));
    m_abaTomador = TomadorRpsNFSe::AbaTomador(PageControl, {"BtnCliente", "BtnSeguradora", "btnEditaCli", "btnEditaSeg"});
    PageControl->addTab(area, s("SERVIÇO"));
    lay->addWidget(PageControl, 1);
    auto* botoes = new QHBoxLayout;
    BtnInstrucoes = TomadorRpsNFSe::BotaoInstrucoes(this, [this](TomadorRpsNFSe::TAjuda a) { Prep->AbreAjuda(a); });
    botoes->addWidget(BtnInstrucoes);
    auto botao = [&](QPushButton*& b, const char* texto, const char* nome) {
        b = new QPushButton(s(texto), this);
        b->setObjectName(s(nome));
        botoes->addWidget(b);
    };
    botao(BtnSalvar, "Salvar", "BtnSalvar");
    botao(BtnEmitir, "Emitir", "BtnEmitir");
    botao(BtnImprimir, "Imprimir", "BtnImprimir");
    botao(BtnConfig, "Configurações", "BtnConfig");
    botao(BtnExcluir, "Excluir RPS", "BtnExcluir");
    botao(BtnRecalcular, "Recalcular", "BtnRecalcular");
    botao(BtnDescricao, "Carregar descrição dos serviços", "BtnDescricao");
    lay->addLayout(botoes);
    auto* menu = new QMenu(this);
    menu->setObjectName(s("PopImpPdf"));
    // The note printed from its stored XML, or written as a PDF.
    auto imprime = [this](const QString& sPdf) {
        TFrmDMImpNFSe imp(m_p);
        imp.sTabelaRps = "TAB_RPS_SALVADOR";
        imp.sChaveRps = "CM_COD_RPS_SALVADOR";
        imp.iCodRps = Prep->CodRps();
        if (!imp.CarregaDadosXML(s("SALVADOR")))
            return false;
        return sPdf.isEmpty() ? imp.Imprimir(this) : imp.GerarPDF(sPdf);
    };
    menu->addAction(s("Imprimir"), this, [imprime] { imprime(QString()); });
    menu->addAction(s("Salvar em PDF."), this, [this, imprime] {
        const QString arq = QFileDialog::getSaveFileName(this, QString(), s("NFSE_") + QString::number(Prep->CodRps()), s("Documento *.pdf"));
        if (arq.isEmpty())
            return;
        if (QFile::exists(arq)) {
            if (!m_p.Mensagens().Pergunta(s("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?"), kPergunta))
                return;
            QFile::remove(arq);
        }
        m_p.Mensagens().Informacao(imprime(arq) ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), s("Informação"));
    });
    Prep->MenuImpressao = [menu] { menu->popup(QCursor::pos()); };
    connect(BtnSalvar, &QPushButton::clicked, this, [this] {
        colhe();
        Prep->Salva();
        Mostra();
    });
    connect(BtnEmitir, &QPushButton::clicked, this, [this] {
        colhe();
        Prep->Emitir();
        Mostra();
    });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        if (!TabelasRpsNFSe::kSalvador.Eh(Prep->Texto(s("CM_SITU_RPS")), TSituacaoRps::Emitido)) {
            m_p.Mensagens().Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
            return;
        }
        const QString url = Prep->Texto(s("CM_URL_NFSE")).trimmed();
        if (url.size() < 3 && Prep->MenuImpressao)
            Prep->MenuImpressao();
        else if (m_p.Mensagens().Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
            Prep->Cliente().ChamaImpressao(url, false);
    });
    connect(BtnConfig, &QPushButton::clicked, this, [this] {
        Janelas::AbreModal(s("TFrmCfgNFSeSalvador"), m_p, this);
        Prep->CarregaCliente();
    });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] {
        if (Prep->ExcluirRPS())
            accept();
    });
    connect(BtnRecalcular, &QPushButton::clicked, this, [this] {
        if (m_p.Mensagens().Pergunta(s("Deseja recalcular o RPS?"), kPergunta)) {
            colhe();
            Prep->RecalcRPS();
            Mostra();
        }
    });
    connect(BtnMunicipio, &QToolButton::clicked, this, [this] {
        colhe();
        if (const std::optional<TMunicipio> municipio = Janelas::AbreEscolhaEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", QString()}}).Escolha<TMunicipio>(); municipio && !municipio->ibge.trimmed().isEmpty())
            Prep->Altera(s("CM_COD_MUN"), municipio->ibge.trimmed());
        Mostra();
    });
    connect(BtnEmitente, &QPushButton::clicked, this, [this] {
        colhe();
        Prep->LocalDoServico(false);
        Mostra();
    });
    connect(BtnDestinatario, &QPushButton::clicked, this, [this] {
        colhe();
        Prep->LocalDoServico(true);
        Mostra();
    });
    connect(BtnDescricao, &QPushButton::clicked, this, [this] {
        colhe();
        Prep->DescricaoDosServicos();
        Mostra();
    });
    // The taker: another customer or insurer, or its register opened over the window.
    connect(m_abaTomador.BtnCliente, &QPushButton::clicked, this, [this] {
        colhe();
        if (!TomadorRpsNFSe::Pergunta(m_p.Mensagens(), false))
            return;
        if (const int cli = BuscaClienteDoFiltro(m_p, this); cli > 0)
            Prep->TrocaTomador(false, cli);
        Mostra();
    });
    connect(m_abaTomador.BtnSeguradora, &QPushButton::clicked, this, [this] {
        colhe();
        if (!TomadorRpsNFSe::Pergunta(m_p.Mensagens(), true))
            return;
        if (const int seg = Janelas::AbreEscolha(s("TFrmSelSeg"), m_p, this).Escolha<int>().value_or(-1); seg > 0)
            Prep->TrocaTomador(true, seg);
        Mostra();
    });
    connect(m_abaTomador.BtnEditaCliente, &QPushButton::clicked, this, [this] {
        const int cli = Prep->CodTomador(false);
        if (cli <= 0 || !TomadorRpsNFSe::PodeEditar(m_p, m_p.Mensagens(), false))
            return;
        colhe();
        Janelas::AbreModalEsmaecido(s("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", cli}});
        Mostra();
    });
    connect(m_abaTomador.BtnEditaSeguradora, &QPushButton::clicked, this, [this] {
        const int seg = Prep->CodTomador(true);
        if (seg <= 0 || !TomadorRpsNFSe::PodeEditar(m_p, m_p.Mensagens(), true))
            return;
        colhe();
        Janelas::AbreModalEsmaecido(s("TFrmCadSeg"), m_p, this, {{"iCodSelSeg", seg}});
        Mostra();
    });
    m_p.LigaPrevineFormHide(this);
    resize(700, 720);
}

TFrmPrepNFSeSalvador::~TFrmPrepNFSeSalvador() = default;

QWidget* TFrmPrepNFSeSalvador::Campo(const char* sColuna) const { return campo(m_campos, sColuna); }

void TFrmPrepNFSeSalvador::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bAberto)
        return;
    m_bAberto = true;
    Prep->iCodOs = iCodOs;
    Prep->iCodCli = iCodCli;
    Prep->vTotSv = TCentavos::DeCentavos(iTotSv);
    Prep->vTotDesc = TCentavos::DeCentavos(iTotDesc);
    Prep->Abre(iCodRps);
    Mostra();
}

void TFrmPrepNFSeSalvador::Mostra()
{
    for (const auto& [w, c] : m_campos) {
        const QVariant v = Prep->Campo(c);
        mostraValor(w, c, numerica(c) ? QVariant(TCentavos::DeColuna(v).TextoSimples()) : v);
    }
    EdtMunicipio->setText(Municipios::Nome(m_p.DBAUTO(), Prep->Texto(s("CM_COD_MUN"))));
    findChild<QLineEdit*>(s("EdtSituacao"))->setText(Prep->Situacao());
    TomadorRpsNFSe::MostraTomador(m_abaTomador, Prep->CodTomador(true) > 0, Prep->DadosTomador());
    BtnSalvar->setEnabled(true);
}

void TFrmPrepNFSeSalvador::colhe()
{
    for (const auto& [w, c] : m_campos) {
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            continue;
        QVariant v = colheValor(w, c);
        if (numerica(c)) {
            const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(v.toString().remove(QLatin1Char('.')));
            if (TCentavos::DeReais(d) == TCentavos::DeColuna(Prep->Campo(c)))
                continue;
            v = d;
        }
        // The service item as the law writes it ("14.01") is kept as the RPS carries it.
        if (c == QLatin1String("CM_ITEM_LIST_SV"))
            v = FamiliaSalvador::ItemListaSalvador(v.toString());
        Prep->Altera(c, v);
    }
}

void TFrmPrepNFSeSalvador::fecha()
{
    if (m_bFechou)
        return;
    m_bFechou = true;
    colhe();
    if (Prep->Editando()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no RPS?"), kAviso))
            Prep->Salva();
        else
            Prep->Cancela();
    }
}

void TFrmPrepNFSeSalvador::reject()
{
    fecha();
    QDialog::reject();
}

void TFrmPrepNFSeSalvador::closeEvent(QCloseEvent* e)
{
    fecha();
    QDialog::closeEvent(e);
}
