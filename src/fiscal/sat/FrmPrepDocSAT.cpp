/*
 * Edits one CF-e in tabs whose widgets are bound to the registers of a single TEdicaoSAT: header,
 * products, services and payments. The bindings carry values between widgets and current rows, so
 * code that changes a register directly asks its binding to show the values again. A change
 * signalled by one of the registers refreshes the check boxes, the status line and the save
 * buttons. Transmission, validation, XML and deletion go through short-lived TPrepDocSAT objects
 * made from the record's code and not from the registers being edited, which is why several
 * actions stop first while there are unsaved changes.
 */
#include "fiscal/sat/FrmPrepDocSAT.h"

#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/CtrSAT.h"
#include "fiscal/sat/EdicaoSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/PrepDocSAT.h"
#include "fiscal/sat/TransmissaoSAT.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Utf8.h"
#include "database/Municipios.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "pickers/CadastroDoItem.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "ui/LigacoesCadastro.h"
#include "ui/RegistroCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_JANELA(TFrmPrepDocSAT);

namespace {

// Adds a labelled line edit to the form and binds it to a column. With a null lig the edit is left
// unbound and coluna is not used. The object name is the handle by which findChild can reach
// fields that have no member pointer.
QLineEdit* campo(QFormLayout* f, QWidget* pai, const QString& rotulo, const char* nome, TLigacoesCadastro* lig, const char* coluna)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    f->addRow(rotulo, e);
    if (lig)
        lig->Liga(e, QLatin1String(coluna));
    return e;
}

// Adds a labelled combo bound to a column by item data, not by the text shown. Unlike campo(), it
// uses lig without testing it, so a binding must be given. The blank first item carries an invalid
// QVariant and stands for a column with no value. The data stays text: "00 - Tributada
// integralmente" is stored as "00", with its leading zero.
QComboBox* escolha(QFormLayout* f, QWidget* pai, const QString& rotulo, const char* nome, const QStringList& itens,
                   TLigacoesCadastro* lig, const char* coluna)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItem(QString(), QVariant());
    // Each item's value is its code, the text before " - " (or the whole text).
    for (const QString& i : itens)
        c->addItem(i, i.section(s(" - "), 0, 0).trimmed());
    f->addRow(rotulo, c);
    lig->Liga(c, QLatin1String(coluna));
    return c;
}

// Makes a grid where one whole row is selected at a time, matching a register that has one current
// row. With bEditavel false, rows can still be selected but cells do not open for typing; with
// true, the view keeps Qt's default edit triggers.
QTableView* grade(QWidget* pai, const char* nome, QAbstractItemModel* modelo, bool bEditavel)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!bEditavel)
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The grid follows its register's current row and moves it. The register leads: a view that
// takes the focus or is reset puts its cursor on the first row, which must not move the register
// off a new row it is inserting.
void ligaGrade(QTableView* g, TCadastro& c, TLigacoesCadastro* lig)
{
    // Register to grid. A negative Atual() means there is no current row, and the grid is left
    // alone. The row test avoids setting a cursor that is already right. The column is kept so the
    // user stays in the same cell across rows; a view without a cursor reports column -1, which
    // max() turns into 0.
    const auto segue = [g, &c] {
        if (c.Atual() >= 0 && g->currentIndex().row() != c.Atual())
            g->setCurrentIndex(g->model()->index(c.Atual(), std::max(0, g->currentIndex().column())));
    };
    // The grid is the context object of these connections, so Qt drops them when the grid is
    // destroyed and segue is not run with a dead pointer.
    QObject::connect(&c, &TCadastro::EstadoMudou, g, segue);
    QObject::connect(&c, &TCadastro::LinhasMudaram, g, segue);
    // Grid to register. Posiciona() can refuse to leave the row, and then the cursor goes back.
    // With the register on row 2 and a click on row 4 that is refused, the cursor returns to 2;
    // that raises this signal again, but now the row equals Atual(), so the nested call moves
    // nothing and the exchange ends.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [g, &c, lig](const QModelIndex& atual) {
        if (atual.isValid() && atual.row() != c.Atual() && !c.Posiciona(atual.row()))
            g->setCurrentIndex(g->model()->index(c.Atual(), atual.column()));
        // The payments grid passes no binding because its values are edited in the cells
        // themselves; the other grids have fields below them that must follow the row.
        if (lig)
            lig->Mostra();
    });
}

// Only the first " - " separates code from text, so the further dashes in a description do no
// harm: "1 - Estrangeira - Importação direta..." is stored as "1". A new entry must start with its
// code and that exact separator, or the whole text becomes the stored value.
const QStringList kOrigens = {
    s("0 - Nacional, exceto as indicadas nos códigos 3 a 5"),
    s("1 - Estrangeira - Importação direta, exceto a indicada no código 6"),
    s("2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7"),
    s("3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% e inferior ou igual a 70%"),
    s("4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos"),
    s("5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%"),
    s("6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX"),
    s("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX")};
// Two-digit CST and three-digit CSOSN codes share this list because both go into the one column
// CM_CST. They are kept as text, so "00" does not collapse to "0".
const QStringList kCSTs = {s("00 - Tributada integralmente"),
                           s("20 - Com redução de base de cálculo"),
                           s("40 - Isenta"),
                           s("41 - Não tributada"),
                           s("50 - Suspensão"),
                           s("60 - ICMS cobrado anteriormente por ST"),
                           s("90 - Outros"),
                           s("102 - Trib. pelo simples sem permissão de crédito"),
                           s("300 - Imune"),
                           s("500 -  ICMS cobrado anteriormente por ST"),
                           s("900 - Outros")};
const QStringList kNatOpISSQN = {s("1 - Tributação no município"),
                                 s("2 - Tributação fora do município"),
                                 s("3 - Isenção"),
                                 s("4 - Imune"),
                                 s("5 - Exigibilidade suspensa (judicial)"),
                                 s("6 - Exigibilidade suspensa (administrativo)"),
                                 s("7 - Não tributavel"),
                                 s("8 - Exportação de Serviço")};
// The PIS or COFINS page of an item (sImposto "PIS" or "COFINS"): its situation, the kind of its
// calculation and the rates, and the same for its ST.
QWidget* paginaContribuicao(QWidget* pai, const QString& sImposto, TLigacoesCadastro* lig)
{
    auto* w = new QWidget(pai);
    auto* f = new QFormLayout(w);
    // Object and column names are composed from the tax's name: with "PIS", "EdtCst" becomes
    // "EdtCstPIS" and "CM_CST_" becomes "CM_CST_PIS". sImposto must therefore match the ending of
    // the column names exactly.
    const auto col = [&](const char* base) { return QByteArray(base) + sImposto.toLatin1(); };
    auto* cst = new QLineEdit(w);
    cst->setObjectName(QString::fromLatin1(col("EdtCst")));
    f->addRow(s("Situação tributária:"), cst);
    lig->Liga(cst, QString::fromLatin1(col("CM_CST_")));
    // The same block of fields is built twice, the second time with "_ST" after the tax's name, as
    // in CM_TIP_CALC_PIS_ST. Only the ST group offers the third choice, "Não informar".
    const struct {
        const char* sufixo;
        QStringList tipos;
    } grupos[] = {{"", {s("1 - Percentual"), s("2 - Valor")}}, {"_ST", {s("1 - Percentual"), s("2 - Valor"), s("3 - Não informar")}}};
    for (const auto& g : grupos) {
        const QString suf = sImposto + QLatin1String(g.sufixo);
        auto* tipo = new QComboBox(w);
        tipo->setObjectName(s("CmbTipoCalc") + suf);
        tipo->addItem(QString(), QVariant());
        // Here the combo shows the text without its code and stores an integer, unlike escolha(),
        // which shows both and stores text: "2 - Valor" is shown as "Valor" and stored as the
        // number 2.
        for (const QString& t : g.tipos)
            tipo->addItem(t.section(s(" - "), 1), t.section(s(" - "), 0, 0).toInt());
        // The first group's suffix is an empty string, so its first character is the terminating
        // zero and the plain label is chosen.
        f->addRow(*g.sufixo ? s("Cálculo ST:") : s("Cálculo:"), tipo);
        lig->Liga(tipo, s("CM_TIP_CALC_") + suf);
        const struct {
            const char* rotulo;
            const char* coluna;
        } campos[] = {{"Alíquota (Percentual):", "CM_ALIQ_PERC_"},
                      {"Valor da BC:", "CM_BC_"},
                      {"Alíquota (Reais):", "CM_ALIQ_REAIS_"},
                      {"Quantidade Vendida:", "CM_QTD_"}};
        // One table gives both the column and the object name; mid(3) cuts the "CM_" off. For the
        // ST group of PIS, "CM_ALIQ_PERC_" is bound to CM_ALIQ_PERC_PIS_ST and its edit is named
        // "EdtALIQ_PERC_PIS_ST". The product and service tabs both build these pages, so the names
        // occur twice in the window and a search by name has to start from the wanted tab.
        for (const auto& c : campos) {
            auto* e = new QLineEdit(w);
            e->setObjectName(s("Edt") + QString::fromLatin1(c.coluna).mid(3) + suf);
            f->addRow(s(c.rotulo), e);
            lig->Liga(e, QString::fromLatin1(c.coluna) + suf);
        }
    }
    return w;
}

} // namespace

// Builds the whole window before a CF-e is chosen. The edition is created with code -1 so that its
// registers already exist when grids, models and bindings take references to them; DefineCodSAT()
// later points the same edition at a record, and the widgets need not be rebuilt.
TFrmPrepDocSAT::TFrmPrepDocSAT(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_ed(std::make_unique<TEdicaoSAT>(principal, -1))
{
    setObjectName(QStringLiteral("FrmPrepDocSAT"));
    setWindowTitle(s("PREPARAR DOC SAT CF-e"));
    auto* lay = new QVBoxLayout(this);
    LblStatus = new QLabel(this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    lay->addWidget(LblStatus);
    PgcSAT = new QTabWidget(this);
    PgcSAT->setObjectName(QStringLiteral("PgcSAT"));
    lay->addWidget(PgcSAT, 1);
    // These bindings must exist before the monta functions run, because those functions register
    // their widgets in them. Payments have none: their grid edits the register through its model.
    m_ligCfe = new TLigacoesCadastro(m_ed->Cfe(), this);
    m_ligProd = new TLigacoesCadastro(m_ed->Produtos(), this);
    m_ligSv = new TLigacoesCadastro(m_ed->Servicos(), this);
    // The order of these calls, with the block in the middle, is the order of the tabs, since each
    // one ends by adding its page to PgcSAT.
    montaDestinatario();
    montaEntrega();
    montaProdutos();
    montaServicos();
    {
        TabSAT = new QWidget(PgcSAT);
        auto* f = new QFormLayout(TabSAT);
        campo(f, TabSAT, s("INFORMAÇÕES COMPLEMENTARES"), "EdtInfoComple", m_ligCfe, "CM_INFO_COMPLE");
        auto* desc = campo(f, TabSAT, s("Desconto sobre subtotal:"), "EdtDescSubtotal", m_ligCfe, "CM_DESC");
        auto* acres = campo(f, TabSAT, s("Acréscimo sobre subtotal:"), "EdtAcresSubtotal", m_ligCfe, "CM_ACRES");
        // The subtotal's discount and surcharge are bound like other fields but only displayed:
        // the user cannot type over the values that the header holds.
        desc->setReadOnly(true);
        acres->setReadOnly(true);
        PgcSAT->addTab(TabSAT, s("SAT CF-e"));
    }
    montaPagamentos();
    montaValidacao();

    auto* botoes = new QHBoxLayout;
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnTransmitir = CriaBotao(this, "BtnTransmitir", s("Transmitir"));
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    BtnSalvarPDF = CriaBotao(this, "BtnSalvarPDF", s("Salvar em PDF"));
    BtnSalvarPDF->hide();
    BtnExcluir = CriaBotao(this, "BtnExcluir", s("Excluir CF-e"));
    BtnConfig = CriaBotao(this, "BtnConfig", s("Configurações "));
    BtnFechar = CriaBotao(this, "BtnFechar", s("Fechar"));
    // These buttons are grouped on the left; the stretch added after them pushes "Fechar" to the
    // right edge.
    for (QPushButton* b : {BtnImprimir, BtnTransmitir, BtnSalvar, BtnSalvarPDF, BtnExcluir, BtnConfig})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    connect(BtnTransmitir, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnTransmitirClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnImprimirClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnSalvarClick);
    connect(BtnSalvarPDF, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnSalvarPDFClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnExcluirClick);
    connect(BtnConfig, &QPushButton::clicked, this, [this] { Janelas::AbreModal(s("TFrmConfigSAT"), m_p, this); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the tabs and buttons are built, because estado() uses those widgets
    // without testing the pointers. Listening to the four registers lets an edit in one tab enable
    // the save button below without the tabs knowing of each other.
    for (TCadastro* c : {&m_ed->Cfe(), &m_ed->Produtos(), &m_ed->Servicos(), &m_ed->Pagamentos()})
        connect(c, &TCadastro::EstadoMudou, this, &TFrmPrepDocSAT::estado);
    resize(980, 640);
    m_p.LigaPrevineFormHide(this);
    mostra();
}

TFrmPrepDocSAT::~TFrmPrepDocSAT() = default;

void TFrmPrepDocSAT::montaDestinatario()
{
    TabDestinatario = new QWidget(PgcSAT);
    auto* v = new QVBoxLayout(TabDestinatario);
    ChkInformar = new QCheckBox(s("Informar"), TabDestinatario);
    ChkInformar->setObjectName(QStringLiteral("ChkInformar"));
    v->addWidget(ChkInformar);
    auto* f = new QFormLayout;
    EdtCpfCnpj = campo(f, TabDestinatario, s("CPF/CNPJ:"), "EdtCpfCnpj", m_ligCfe, "CM_CPF_CNPJ");
    EdtNomeDest = campo(f, TabDestinatario, s("Nome:"), "EdtNomeDest", m_ligCfe, "CM_NOME_DEST");
    v->addLayout(f);
    PnlCliente = new QGroupBox(s("Cliente cadastrado"), TabDestinatario);
    PnlCliente->setObjectName(QStringLiteral("PnlCliente"));
    auto* fc = new QFormLayout(PnlCliente);
    LblCnpjCli = new QLabel(PnlCliente);
    LblRazSocCli = new QLabel(PnlCliente);
    fc->addRow(s("CPF/CNPJ:"), LblCnpjCli);
    fc->addRow(s("Nome:"), LblRazSocCli);
    BtnAlterarDados = CriaBotao(PnlCliente, "BtnAlterarDados", s("Alterar dados"));
    fc->addRow(BtnAlterarDados);
    v->addWidget(PnlCliente);
    v->addStretch(1);
    // clicked is raised by the user and not by setChecked(), so estado() can set the box from the
    // register without toggling the flag again; toggled would feed back into Alterna(). Calling
    // estado() afterwards makes the box show what the register holds, even where the click did not
    // change it.
    connect(ChkInformar, &QCheckBox::clicked, this, [this] {
        m_ed->Alterna(s("CM_INFO_DEST"));
        estado();
    });
    connect(BtnAlterarDados, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnAlterarDadosClick);
    PgcSAT->addTab(TabDestinatario, s("DESTINATÁRIO"));
}

// Builds the delivery tab. The address fields write to the header's CM_..._ENTREGA columns, while
// the CEP search and the municipality picker fill several of these columns at once through the
// edition and then have the fields shown again.
void TFrmPrepDocSAT::montaEntrega()
{
    TabEntrega = new QWidget(PgcSAT);
    auto* v = new QVBoxLayout(TabEntrega);
    auto* grupo = new QGroupBox(s("ENTREGA EM DOMICÍLIO"), TabEntrega);
    auto* f = new QFormLayout(grupo);
    ChkEntrega = new QCheckBox(s("Entrega em Domicílio"), grupo);
    ChkEntrega->setObjectName(QStringLiteral("ChkEntrega"));
    f->addRow(ChkEntrega);
    auto* linhaCep = new QHBoxLayout;
    EdtCEP = new QLineEdit(grupo);
    EdtCEP->setObjectName(QStringLiteral("EdtCEP"));
    // Nine characters hold a CEP written with its hyphen: five digits, the hyphen and three
    // digits.
    EdtCEP->setMaxLength(9);
    m_ligCfe->Liga(EdtCEP, s("CM_CEP_ENTREGA"));
    BtnPesqCEP = new QToolButton(grupo);
    BtnPesqCEP->setObjectName(QStringLiteral("BtnPesqCEP"));
    BtnPesqCEP->setText(s("..."));
    BtnPesqCEP->setToolTip(s("Pesquisa informações do CEP"));
    linhaCep->addWidget(EdtCEP);
    linhaCep->addWidget(BtnPesqCEP);
    f->addRow(s("CEP"), linhaCep);
    EdtLogradouro = campo(f, grupo, s("Logradouro"), "EdtLogradouro", m_ligCfe, "CM_LOGRA_ENTREGA");
    EdtNumero = campo(f, grupo, s("Nº"), "EdtNumero", m_ligCfe, "CM_NUM_LOGRA_ENTREGA");
    EdtComplemento = campo(f, grupo, s("Complemento"), "EdtComplemento", m_ligCfe, "CM_COMPL_ENTREGA");
    EdtBairro = campo(f, grupo, s("Bairro"), "EdtBairro", m_ligCfe, "CM_BAI_ENTREGA");
    CmbUFEntrega = new QComboBox(grupo);
    CmbUFEntrega->setObjectName(QStringLiteral("CmbUFEntrega"));
    CmbUFEntrega->addItem(QString(), QVariant());
    for (const QString& uf : TRegistroCadastro::UFs())
        CmbUFEntrega->addItem(uf, uf);
    m_ligCfe->Liga(CmbUFEntrega, s("CM_UF_ENTREGA"));
    f->addRow(s("UF"), CmbUFEntrega);
    auto* linhaMun = new QHBoxLayout;
    EdtMunicipio = new QLineEdit(grupo);
    EdtMunicipio->setObjectName(QStringLiteral("EdtMunicipio"));
    // The name cannot be typed because it belongs with a state and an IBGE code. The picker below
    // sets all three in one call; a name typed alone would leave the other two describing another
    // place.
    EdtMunicipio->setReadOnly(true);
    m_ligCfe->Liga(EdtMunicipio, s("CM_MUN_ENTREGA"));
    BtnMunEntrega = new QToolButton(grupo);
    BtnMunEntrega->setObjectName(QStringLiteral("BtnMunEntrega"));
    BtnMunEntrega->setText(s("..."));
    linhaMun->addWidget(EdtMunicipio);
    linhaMun->addWidget(BtnMunEntrega);
    f->addRow(s("Município"), linhaMun);
    v->addWidget(grupo);
    v->addStretch(1);
    connect(ChkEntrega, &QCheckBox::clicked, this, [this] {
        m_ed->Alterna(s("CM_ENTREGA"));
        estado();
    });
    // Shared by Enter in the CEP field and by the button beside it. When the search succeeds, the
    // fields are shown again and the cursor goes to the house number, which a CEP does not supply;
    // otherwise it returns to the CEP for correction. The state is refreshed in both cases.
    const auto pesquisa = [this] {
        if (m_ed->PesquisaCEP()) {
            m_ligCfe->Mostra();
            EdtNumero->setFocus();
        } else {
            EdtCEP->setFocus();
        }
        estado();
    };
    connect(EdtCEP, &QLineEdit::returnPressed, this, pesquisa);
    connect(BtnPesqCEP, &QToolButton::clicked, this, pesquisa);
    connect(BtnMunEntrega, &QToolButton::clicked, this, [this] {
        const QString uf = m_ed->Cfe().Valor(s("CM_UF_ENTREGA")).toString().trimmed();
        // The picker opens on the state already chosen for the delivery, or on "SP" when that is
        // blank. Closing it without a choice gives an empty optional, and the handler then leaves
        // the address as it was.
        const std::optional<TMunicipio> municipio =
            Janelas::AbreEscolhaEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", uf.isEmpty() ? s("SP") : uf}}).Escolha<TMunicipio>();
        if (!municipio)
            return;
        m_ed->DefineMunicipioEntrega(municipio->uf, municipio->nome, municipio->ibge);
        m_ligCfe->Mostra();
        estado();
    });
    PgcSAT->addTab(TabEntrega, s("LOCAL ENTREGA"));
}

void TFrmPrepDocSAT::montaProdutos()
{
    TabProdutos = new QWidget(PgcSAT);
    auto* v = new QVBoxLayout(TabProdutos);
    m_modProd = new TModeloCadastro(m_ed->Produtos(),
                                    {{s("CM_QTD"), s("Qtde.")},
                                     {s("CM_UNID"), s("Un.")},
                                     {s("CM_DES_PROD"), s("Descrição")},
                                     {s("CM_COD_PROD"), s("Código")},
                                     {s("CM_CFOP"), s("CFOP")},
                                     {s("CM_CST"), s("CST/CSOSN")},
                                     {s("CM_CST_PIS"), s("CST PIS")},
                                     {s("CM_CST_COFINS"), s("CST COFINS")}},
                                    this);
    // The grid only lists and selects products. Editing takes place in the pages below, whose
    // fields are bound to the row that is current in the register.
    GridProdutos = grade(TabProdutos, "GridProdutos", m_modProd, false);
    v->addWidget(GridProdutos, 2);
    // Must follow grade(), which sets the model: setModel() gives the view a new selection model,
    // and ligaGrade() connects to the one it finds at that moment. Setting another model later
    // would leave the register no longer following the cursor.
    ligaGrade(GridProdutos, m_ed->Produtos(), m_ligProd);
    auto* paginas = new QTabWidget(TabProdutos);
    paginas->setObjectName(QStringLiteral("PgcProduto"));
    {
        auto* geral = new QWidget(paginas);
        auto* f = new QFormLayout(geral);
        campo(f, geral, s("Desconto"), "EdtDescProd", m_ligProd, "CM_VAL_DESC");
        campo(f, geral, s("Outras"), "EdtOutrasProd", m_ligProd, "CM_VAL_OUTRO");
        campo(f, geral, s("Unitário"), "EdtUnitarioProd", m_ligProd, "CM_VAL_UNI");
        auto* trib = new QHBoxLayout;
        auto* edtTrib = new QLineEdit(geral);
        edtTrib->setObjectName(QStringLiteral("EdtPorcTrib"));
        m_ligProd->Liga(edtTrib, s("CM_POR_CNT_TRIB"));
        trib->addWidget(edtTrib);
        trib->addWidget(new QLabel(s("%"), geral));
        BtnCarregarTrib = CriaBotao(geral, "BtnCarregarTrib", s("Carregar"));
        trib->addWidget(BtnCarregarTrib);
        f->addRow(s("Total Aproximado de Tributos:"), trib);
        escolha(f, geral, s("Origem"), "CmbOrigem", kOrigens, m_ligProd, "CM_ORI_GEM");
        campo(f, geral, s("Código do Produto"), "EdtCodProd", m_ligProd, "CM_COD_PROD");
        campo(f, geral, s("EAN"), "EdtEANProd", m_ligProd, "CM_COD_EAN");
        campo(f, geral, s("CFOP"), "EdtCFOPProd", m_ligProd, "CM_CFOP");
        campo(f, geral, s("NCM"), "EdtNCMProd", m_ligProd, "CM_NCM");
        auto* cest = new QHBoxLayout;
        auto* edtCest = new QLineEdit(geral);
        edtCest->setObjectName(QStringLiteral("EdtCESTProd"));
        m_ligProd->Liga(edtCest, s("CM_CEST"));
        cest->addWidget(edtCest);
        BtnCarregarCEST = CriaBotao(geral, "BtnCarregarCEST", s("Carregar"));
        cest->addWidget(BtnCarregarCEST);
        f->addRow(s("CEST"), cest);
        campo(f, geral, s("Cod. ANP"), "EdtANP", m_ligProd, "CM_COD_ANP");
        campo(f, geral, s("INFORMAÇÕES ADICIONAIS"), "EdtInfoAdicProd", m_ligProd, "CM_INFO_ADIC");
        auto* bts = new QHBoxLayout;
        BtnRemoverProduto = CriaBotao(geral, "BtnRemoverProduto", s("Remover esse produto do SAT CF-e"));
        BtnCadProduto = CriaBotao(geral, "BtnCadProduto", s("Cadastro desse produto"));
        bts->addWidget(BtnRemoverProduto);
        bts->addWidget(BtnCadProduto);
        f->addRow(bts);
        paginas->addTab(geral, s("GERAL"));
    }
    {
        auto* icms = new QWidget(paginas);
        auto* f = new QFormLayout(icms);
        escolha(f, icms, s("CST ou CSOSN:"), "CmbCST", kCSTs, m_ligProd, "CM_CST");
        campo(f, icms, s("Alíquota %:"), "EdtAlqICMS", m_ligProd, "CM_ALQ_ICMS");
        paginas->addTab(icms, s("ICMS"));
    }
    paginas->addTab(paginaContribuicao(paginas, s("PIS"), m_ligProd), s("PIS"));
    paginas->addTab(paginaContribuicao(paginas, s("COFINS"), m_ligProd), s("COFINS"));
    v->addWidget(paginas, 3);
    auto* rapido = new QGroupBox(s("PREENCHIMENTO RÁPIDO DOS DADOS DOS PRODUTOS"), TabProdutos);
    auto* fr = new QFormLayout(rapido);
    EdtDefCFOP = new QLineEdit(rapido);
    EdtDefCFOP->setObjectName(QStringLiteral("EdtDefCFOP"));
    EdtDefCST = new QLineEdit(rapido);
    EdtDefCST->setObjectName(QStringLiteral("EdtDefCST"));
    fr->addRow(s("Definir todos com CFOP:"), EdtDefCFOP);
    fr->addRow(s("Definir todos com CST ou CSOSN:"), EdtDefCST);
    v->addWidget(rapido);
    // Enter applies the typed CFOP to the products. The cursor moves on to the CST field only when
    // that is accepted, so a refused code stays under the cursor. The fields are shown again
    // either way, since the product on display may be among the changed ones.
    connect(EdtDefCFOP, &QLineEdit::returnPressed, this, [this] {
        if (m_ed->AplicaCFOPATodos(EdtDefCFOP->text()))
            EdtDefCST->setFocus();
        m_ligProd->Mostra();
    });
    connect(EdtDefCST, &QLineEdit::returnPressed, this, [this] {
        m_ed->AplicaCSTATodos(EdtDefCST->text());
        m_ligProd->Mostra();
    });
    connect(BtnCarregarTrib, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnCarregarTribClick);
    connect(BtnCarregarCEST, &QPushButton::clicked, this, [this] {
        m_ed->CarregaCEST();
        m_ligProd->Mostra();
        estado();
    });
    // The flag picks the register: false removes the current product, and the services tab calls
    // the same method with true.
    connect(BtnRemoverProduto, &QPushButton::clicked, this, [this] {
        m_ed->RemoveItem(false);
        m_ligProd->Mostra();
    });
    connect(BtnCadProduto, &QPushButton::clicked, this, [this] {
        TCadastro& c = m_ed->Produtos();
        // A key of zero or less means that there is no selected product with a record, so the user
        // is warned instead of opening a registration for nothing. CM_COD_EST is the item's code
        // in the stock registration, not the key of this CF-e row; services use CM_COD_SV and pass
        // true as the first flag.
        if (c.Chave() <= 0)
            m_p.Mensagens().Aviso(s("Nenhum produto selecionado"), kAviso);
        else
            AbreCadastroDoItem(m_p, this, c.Valor(s("CM_COD_EST")).toInt(), false, false);
    });
    PgcSAT->addTab(TabProdutos, s("PRODUTOS"));
}

// Builds the services tab on the same plan as the products: a list that only selects, with bound
// pages below it. In place of ICMS it has an ISSQN page, and its municipality is filled by three
// buttons: a picker, the buyer's municipality and the issuer's.
void TFrmPrepDocSAT::montaServicos()
{
    TabServicos = new QWidget(PgcSAT);
    auto* v = new QVBoxLayout(TabServicos);
    m_modSv = new TModeloCadastro(m_ed->Servicos(),
                                  {{s("CM_QTD"), s("Qtde.")},
                                   {s("CM_DES_PROD"), s("Descrição")},
                                   {s("CM_COD_PROD"), s("Código")},
                                   {s("CM_VAL_UNI"), s("Unitário")},
                                   {s("CM_NAT_OP_ISSQN"), s("Natureza")},
                                   {s("CM_ALIQ_ISSQN"), s("Alíquota")}},
                                  this);
    GridServicos = grade(TabServicos, "GridServicos", m_modSv, false);
    v->addWidget(GridServicos, 2);
    ligaGrade(GridServicos, m_ed->Servicos(), m_ligSv);
    auto* paginas = new QTabWidget(TabServicos);
    paginas->setObjectName(QStringLiteral("PgcServico"));
    {
        auto* geral = new QWidget(paginas);
        auto* f = new QFormLayout(geral);
        campo(f, geral, s("Código do Serviço"), "EdtCodSv", m_ligSv, "CM_COD_PROD");
        campo(f, geral, s("EAN"), "EdtEANSv", m_ligSv, "CM_COD_EAN");
        campo(f, geral, s("Desconto"), "EdtDescSv", m_ligSv, "CM_VAL_DESC");
        campo(f, geral, s("Outras"), "EdtOutrasSv", m_ligSv, "CM_VAL_OUTRO");
        campo(f, geral, s("Unitário"), "EdtUnitarioSv", m_ligSv, "CM_VAL_UNI");
        campo(f, geral, s("CFOP"), "EdtCFOPSv", m_ligSv, "CM_CFOP");
        campo(f, geral, s("NCM"), "EdtNCMSv", m_ligSv, "CM_NCM");
        campo(f, geral, s("CEST"), "EdtCESTSv", m_ligSv, "CM_CEST");
        campo(f, geral, s("INFORMAÇÕES ADICIONAIS"), "EdtInfoAdicSv", m_ligSv, "CM_INFO_ADIC");
        auto* bts = new QHBoxLayout;
        BtnRemoverServico = CriaBotao(geral, "BtnRemoverServico", s("Remover esse Serviço da NFC-e"));
        BtnCadServico = CriaBotao(geral, "BtnCadServico", s("Cadastro desse serviço"));
        bts->addWidget(BtnRemoverServico);
        bts->addWidget(BtnCadServico);
        f->addRow(bts);
        paginas->addTab(geral, s("GERAL"));
    }
    {
        auto* iss = new QWidget(paginas);
        auto* f = new QFormLayout(iss);
        escolha(f, iss, s("Natureza da Operação:"), "CmbNatOpISSQN", kNatOpISSQN, m_ligSv, "CM_NAT_OP_ISSQN");
        campo(f, iss, s("Alíquota:"), "EdtAliqISSQN", m_ligSv, "CM_ALIQ_ISSQN");
        campo(f, iss, s("Lista de serviços:"), "EdtListaServ", m_ligSv, "CM_LISTA_SERV_ISSQN");
        auto* mun = new QHBoxLayout;
        EdtMunISSQN = new QLineEdit(iss);
        EdtMunISSQN->setObjectName(QStringLiteral("EdtMunISSQN"));
        // Stored by its IBGE code, shown by its name.
        m_ligSv->LigaLeitura(EdtMunISSQN, s("CM_COD_MUN_ISSQN"), [this](const QVariant& v) { return Municipios::Nome(m_p.DBAUTO(), v.toString()); });
        BtnMunISSQN = CriaBotao(iss, "BtnMunISSQN", s("..."));
        mun->addWidget(EdtMunISSQN);
        mun->addWidget(BtnMunISSQN);
        f->addRow(s("Município de ocorrência:"), mun);
        auto* rap = new QHBoxLayout;
        BtnMunDestinatario = CriaBotao(iss, "BtnMunDestinatario", s("Destinatário"));
        BtnMunEmitente = CriaBotao(iss, "BtnMunEmitente", s("Emitente"));
        rap->addWidget(BtnMunDestinatario);
        rap->addWidget(BtnMunEmitente);
        f->addRow(s("Seleção rápida - Utilizar município do:"), rap);
        // Stored as "1" or "2", the text before the separator, and blank while nothing has been
        // chosen.
        escolha(f, iss, s("Incentivo fiscal:"), "CmbIncentivo", {s("1 - SIM"), s("2 - NÃO")}, m_ligSv, "CM_INCENT_FISC_ISSQN");
        campo(f, iss, s("Valor das deduções:"), "EdtDeducoes", m_ligSv, "CM_VAL_DEDU_ISSQN");
        campo(f, iss, s("Código de tributação do serviço:"), "EdtCodTribISSQN", m_ligSv, "CM_COD_TRIB_ISSQN");
        paginas->addTab(iss, s("ISSQN"));
    }
    paginas->addTab(paginaContribuicao(paginas, s("PIS"), m_ligSv), s("PIS"));
    paginas->addTab(paginaContribuicao(paginas, s("COFINS"), m_ligSv), s("COFINS"));
    v->addWidget(paginas, 3);
    connect(BtnRemoverServico, &QPushButton::clicked, this, [this] {
        m_ed->RemoveItem(true);
        m_ligSv->Mostra();
    });
    connect(BtnCadServico, &QPushButton::clicked, this, [this] {
        TCadastro& c = m_ed->Servicos();
        if (c.Chave() <= 0)
            m_p.Mensagens().Aviso(s("Nenhum serviço selecionado"), kAviso);
        else
            AbreCadastroDoItem(m_p, this, c.Valor(s("CM_COD_SV")).toInt(), true, false);
    });
    connect(BtnMunISSQN, &QPushButton::clicked, this, [this] {
        // Checked before the picker opens: the chosen code is written to the current service, so
        // without one the user would pick a municipality to no effect.
        if (m_ed->Servicos().Chave() <= 0) {
            m_p.Mensagens().Aviso(s("Nenhum serviço selecionado para utilizar essa função."), kAviso);
            return;
        }
        // The picker starts on the state found in the first TAB_CAD_AUT record, in order of
        // CM_COD_AUT. The delivery picker differs in starting from the state typed in the CF-e.
        const QString uf = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
        const std::optional<TMunicipio> municipio =
            Janelas::AbreEscolhaEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", uf}}).Escolha<TMunicipio>();
        if (!municipio)
            return;
        m_ed->DefineMunicipioISSQN(municipio->ibge);
        m_ligSv->Mostra();
    });
    connect(BtnMunDestinatario, &QPushButton::clicked, this, [this] {
        m_ed->MunicipioISSQNDoDestinatario();
        m_ligSv->Mostra();
    });
    connect(BtnMunEmitente, &QPushButton::clicked, this, [this] {
        m_ed->MunicipioISSQNDoEmitente();
        m_ligSv->Mostra();
    });
    PgcSAT->addTab(TabServicos, s("SERVIÇOS"));
}

// Builds the payments tab, where rows are edited directly in the grid. Two columns get choice
// delegates, so the user picks a payment form or a card accreditor from a list instead of typing a
// code.
void TFrmPrepDocSAT::montaPagamentos()
{
    TabPagamentos = new QWidget(PgcSAT);
    auto* v = new QVBoxLayout(TabPagamentos);
    // The delegates below are attached by position: 1 is the payment form and 2 the accreditor.
    // Inserting or moving a column here means changing those numbers too.
    m_modPgt = new TModeloCadastro(
        m_ed->Pagamentos(),
        {{s("CM_VAL_PGT"), s("Valor")}, {s("CM_COD_FOR_PGT"), s("Forma de Pagamento")}, {s("CM_COD_CREDNC"), s("Credenciadora Cartão")}},
        this);
    GridPagamentos = grade(TabPagamentos, "GridPagamentos", m_modPgt, true);
    auto* formas = new TDelegadoEscolhaGrade(GridPagamentos);
    QList<TItemEscolha> itens;
    for (const auto& [cod, texto] : TEdicaoSAT::FormasPagamento())
        itens << TItemEscolha{cod, texto, texto};
    formas->DefineItens(itens);
    GridPagamentos->setItemDelegateForColumn(1, formas);
    auto* credenciadoras = new TDelegadoEscolhaGrade(GridPagamentos);
    QList<TItemEscolha> cred;
    // Read once, while the window is being built, so an accreditor registered afterwards appears
    // the next time the window is created. The list entry joins code and name, for example "7 -
    // Nome" for code 7, while the first and last parts hold the code alone. Trimming keeps padding
    // blanks out of the code.
    for (const QVariantMap& l : Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_COD_CREDNC, CM_NOME FROM TAB_CREDNC_CARTAO ORDER BY CM_COD_CREDNC")))
        cred << TItemEscolha{l.value(s("CM_COD_CREDNC")).toString().trimmed(),
                             l.value(s("CM_COD_CREDNC")).toString().trimmed() + s(" - ") + l.value(s("CM_NOME")).toString().trimmed(),
                             l.value(s("CM_COD_CREDNC")).toString().trimmed()};
    credenciadoras->DefineItens(cred);
    GridPagamentos->setItemDelegateForColumn(2, credenciadoras);
    ligaGrade(GridPagamentos, m_ed->Pagamentos(), nullptr);
    v->addWidget(GridPagamentos, 1);
    auto* bts = new QHBoxLayout;
    BtnIncluirPgt = CriaBotao(TabPagamentos, "BtnIncluirPgt", s("Incluir Pagamento"));
    BtnExcluirPgt = CriaBotao(TabPagamentos, "BtnExcluirPgt", s("Excluir Selecionado"));
    BtnExcluirTodosPgt = CriaBotao(TabPagamentos, "BtnExcluirTodosPgt", s("Excluir todos"));
    BtnSalvarPgt = CriaBotao(TabPagamentos, "BtnSalvarPgt", s("Salvar"));
    for (QPushButton* b : {BtnIncluirPgt, BtnExcluirPgt, BtnExcluirTodosPgt, BtnSalvarPgt})
        bts->addWidget(b);
    bts->addStretch(1);
    v->addLayout(bts);
    // A new payment takes the cursor to its value, column 0 of the register's current row, ready
    // for typing. When IncluiPagamento() returns false, the cursor and focus stay where they are.
    connect(BtnIncluirPgt, &QPushButton::clicked, this, [this] {
        if (m_ed->IncluiPagamento()) {
            GridPagamentos->setCurrentIndex(m_modPgt->index(m_ed->Pagamentos().Atual(), 0));
            GridPagamentos->setFocus();
        }
    });
    connect(BtnExcluirPgt, &QPushButton::clicked, this, [this] { m_ed->ExcluiPagamento(); });
    connect(BtnExcluirTodosPgt, &QPushButton::clicked, this, [this] { m_ed->ExcluiPagamentos(); });
    // Saves the payments register alone; the "Salvar" button at the foot of the window saves the
    // whole edition. The two buttons are enabled separately in estado() for the same reason.
    connect(BtnSalvarPgt, &QPushButton::clicked, this, [this] { m_ed->Pagamentos().Salva(); });
    PgcSAT->addTab(TabPagamentos, s("PAGAMENTOS"));
}

void TFrmPrepDocSAT::montaValidacao()
{
    TabValidacao = new QWidget(PgcSAT);
    auto* v = new QVBoxLayout(TabValidacao);
    LstValidacao = new QListWidget(TabValidacao);
    LstValidacao->setObjectName(QStringLiteral("LstValidacao"));
    v->addWidget(LstValidacao, 1);
    auto* bts = new QHBoxLayout;
    BtnValidar = CriaBotao(TabValidacao, "BtnValidar", s("Validar"));
    BtnXmlEnviado = new QToolButton(TabValidacao);
    BtnXmlEnviado->setObjectName(QStringLiteral("BtnXmlEnviado"));
    BtnXmlEnviado->setText(s("XML Enviado ao SAT"));
    // A click on the button opens the menu straight away; the button has no action of its own.
    BtnXmlEnviado->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnXmlEnviado);
    menu->setObjectName(QStringLiteral("PopXmlEnviado"));
    menu->addAction(s("Salvar como..."), this, &TFrmPrepDocSAT::SalvarXmlComo);
    // The sending object is made from the CF-e's code alone and knows nothing of edits still in
    // the window, so pending changes stop the action first.
    menu->addAction(s("Enviar para ZAVOR"), this, [this] {
        if (!pendenteAvisa())
            TPrepDocSAT(m_p, m_iCodSAT).EnviarParaZavor();
    });
    BtnXmlEnviado->setMenu(menu);
    bts->addWidget(BtnValidar);
    bts->addWidget(BtnXmlEnviado);
    bts->addStretch(1);
    v->addLayout(bts);
    connect(BtnValidar, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnValidarClick);
    PgcSAT->addTab(TabValidacao, s("VALIDAÇÃO"));
}

// Points the window at another CF-e. It ends in mostrado() and not in mostra(), which for a
// positive code would open the registers a second time.
void TFrmPrepDocSAT::DefineCodSAT(int iCod)
{
    m_iCodSAT = iCod;
    m_ed->DefineCodSAT(iCod); // read here: mostra() only shows
    mostrado();
}

// Reads the registers again and shows them. It is called after work done outside the edition, such
// as a transmission or a change in the customer's registration. Without a positive code nothing is
// opened, and the window only shows what the registers already hold.
void TFrmPrepDocSAT::mostra()
{
    if (m_iCodSAT > 0)
        m_ed->Abre();
    mostrado();
}

// Shows the registers' present contents without opening them again. The bound fields come first,
// then the customer's panel, which is filled by a query because its data is not in the CF-e, and
// at the end the state of boxes and buttons.
void TFrmPrepDocSAT::mostrado()
{
    m_ligCfe->Mostra();
    m_ligProd->Mostra();
    m_ligSv->Mostra();
    TCadastro& cfe = m_ed->Cfe();
    const int iCli = cfe.Valor(s("CM_COD_CLI")).toInt();
    // The panel, with its "Alterar dados" button, appears for customer codes from 2 upwards. A
    // null column converts to 0, so a CF-e without a customer hides it, as code 1 does. The labels
    // are filled under the same condition; for a code that has no record, the empty row clears
    // them.
    PnlCliente->setVisible(iCli >= 2);
    if (iCli > 1) {
        const QVariantMap c =
            Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT CM_CNPJ_CLI, CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCli});
        LblCnpjCli->setText(c.value(s("CM_CNPJ_CLI")).toString().trimmed());
        LblRazSocCli->setText(c.value(s("CM_RAZ_SOC")).toString().trimmed());
    }
    estado();
}

// Brings the unbound widgets into line with the registers. It only reads the registers, so running
// it from their change signal does not set off another change.
void TFrmPrepDocSAT::estado()
{
    TCadastro& cfe = m_ed->Cfe();
    // Only "S", after trimming, ticks the box; "N", blank and null all leave it clear.
    ChkInformar->setChecked(cfe.Valor(s("CM_INFO_DEST")).toString().trimmed() == QLatin1String("S"));
    ChkEntrega->setChecked(cfe.Valor(s("CM_ENTREGA")).toString().trimmed() == QLatin1String("S"));
    const QString sta = cfe.Valor(s("CM_STA_TUS")).toString().trimmed();
    LblStatus->setText(s("Situação: %1   Nº CF-e: %2").arg(sta, cfe.Valor(s("CM_NUM_CFE")).toString()));
    // The save buttons show whether there is something to save. The transmit button is not
    // switched here: its handler tests for pending changes at the click and explains the refusal.
    BtnSalvar->setEnabled(m_ed->Pendente());
    BtnSalvarPgt->setEnabled(m_ed->Pagamentos().Pendente());
}

// Returns true when there are unsaved changes, after warning the user, so a caller only has to
// return. With nothing pending it is silent and returns false. Callers use it before work that
// goes by the stored record, which would miss the edits still in the window.
bool TFrmPrepDocSAT::pendenteAvisa()
{
    if (!m_ed->Pendente())
        return false;
    m_p.Mensagens().Aviso(s("Salve as alterações do SAT antes de transmitir."), kAviso);
    return true;
}

// Saves the edition, and on failure asks each binding to focus the field that was refused. All
// three are asked because Salva() returns only success or failure and does not say which register
// stopped it.
void TFrmPrepDocSAT::BtnSalvarClick()
{
    if (!m_ed->Salva()) {
        m_ligCfe->FocaRecusa();
        m_ligProd->FocaRecusa();
        m_ligSv->FocaRecusa();
    }
    estado();
}

void TFrmPrepDocSAT::BtnTransmitirClick()
{
    if (pendenteAvisa())
        return;
    // The callback is set before Transmitir() so that problems found on the way reach the list,
    // and it brings the validation tab forward so that they are seen. Both prep and the callback
    // end with this function.
    TPrepDocSAT prep(m_p, m_iCodSAT);
    prep.MostraValidacao = [this](const QStringList& linhas) {
        LstValidacao->clear();
        LstValidacao->addItems(linhas);
        PgcSAT->setCurrentWidget(TabValidacao);
    };
    prep.Transmitir();
    // Run whatever the outcome: the transmission works outside the edition, so the situation and
    // the CF-e number on display have to be read again.
    mostra();
}

// Checks the CF-e without transmitting it. The list is cleared first, so old messages do not mix
// with new ones, and a list left empty means that the validation returned nothing. Header, items
// and payments come from TPrepDocSAT, by the CF-e's code, and not from the widgets.
void TFrmPrepDocSAT::BtnValidarClick()
{
    LstValidacao->clear();
    TPrepDocSAT prep(m_p, m_iCodSAT);
    for (const auto& p : ValidacaoSAT::ValidarSAT(prep.Cabecalho(), prep.Itens(), prep.Pagamentos()))
        LstValidacao->addItem(p.sValidacao);
}

void TFrmPrepDocSAT::SalvarXmlComo()
{
    if (pendenteAvisa())
        return;
    // A path set beforehand in sCaminhoXML is used as it is and no dialog opens. Otherwise the
    // dialog proposes "XML_SAT", and cancelling it gives an empty path, which ends the action with
    // nothing written.
    QString caminho = sCaminhoXML;
    if (caminho.isEmpty()) {
        caminho = QFileDialog::getSaveFileName(this, s("Salvar como..."), s("XML_SAT"), s("Arquivo da NF-e (*.xml)"));
        if (caminho.isEmpty())
            return;
    }
    TPrepDocSAT(m_p, m_iCodSAT).SalvaXmlVenda(caminho);
}

void TFrmPrepDocSAT::BtnImprimirClick()
{
    // Only the issued situation passes; other codes, a cancelled CF-e's included, get the warning.
    if (TPrepDocSAT(m_p, m_iCodSAT).Status() != Codigo(TSituacaoSat::Emitido)) {
        m_p.Mensagens().Aviso(s("Esse SAT não consta como emitido. Portanto não pode ser impresso."), kAviso);
        return;
    }
    // The print model is read from the configuration at each click, so a change made through
    // "Configurações" takes effect without reopening this window.
    ExtratoSAT::ImpCFE(m_p, m_iCodSAT, TConfigSAT::Le(m_p).sModImp);
}

void TFrmPrepDocSAT::BtnSalvarPDFClick()
{
    TCtrSAT ctr(m_p);
    QString caminho = sCaminhoPDF;
    // As with the XML, a preset path skips the dialog. Otherwise the name proposed comes from
    // TCtrSAT, and cancelling leaves without creating a PDF.
    if (caminho.isEmpty()) {
        caminho = QFileDialog::getSaveFileName(this, s("Salvar em PDF"), ctr.NomePDF(m_iCodSAT), s("Documento *.pdf (*.pdf)"));
        if (caminho.isEmpty())
            return;
    }
    ctr.SalvaPDF(m_iCodSAT, caminho);
}

void TFrmPrepDocSAT::BtnExcluirClick()
{
    // After a successful deletion there is no record left to show, so the dialog closes with
    // Accepted, which the opener can tell from the Rejected of "Fechar". If the deletion fails or
    // is refused, the window stays open.
    if (TPrepDocSAT(m_p, m_iCodSAT).Excluir())
        accept();
}

void TFrmPrepDocSAT::BtnCarregarTribClick()
{
    TCadastro& c = m_ed->Produtos();
    // The key is tested first, so with no product selected the click does nothing and no warning
    // about unsaved changes appears.
    if (c.Chave() <= 0 || pendenteAvisa())
        return;
    // The calculation is given the item's key and works outside this register, so the register has
    // to be opened again to bring in the result. Opening can move the current row, hence the
    // position is kept and restored; without that, the fields could end up showing another
    // product.
    const int linha = c.Atual();
    if (TPrepDocSAT(m_p, m_iCodSAT).CarregaTribAprox(c.Chave())) {
        c.Abre();
        c.Posiciona(linha);
        m_ligProd->Mostra();
    }
}

// Opens the customer's registration on the CF-e's customer, but only for users with the
// authorization tested here. When that window closes, mostra() runs whether or not something was
// changed there, because the panel's name and CPF/CNPJ come from the customer's record.
void TFrmPrepDocSAT::BtnAlterarDadosClick()
{
    if (!m_p.TemAutorizacao(13)) {
        m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro de cliente."), kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(s("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", m_ed->Cfe().Valor(s("CM_COD_CLI")).toInt()}});
    mostra();
}
