/*
 * Runs the service-order control window: filter controls on top, an order grid with its product
 * and service lines below, invoice details that open on a click, and totals. Filtro() reads the
 * controls into a TFiltroCtrOs, Logica runs the queries on it, and the results go into the grid
 * models and the total boxes. Filter controls lead to refaz(), which runs Filtra() and then
 * GeraListaCsv(), or straight to Filtra(), which ends by loading the lines of the current order.
 * The first load waits for showEvent(). The chosen customer, the order flags, m_visiveis and
 * m_iCodFatura carry state between these steps; items and payments can open only after
 * ExpandeFatura() has stored an invoice.
 */
#include "receivables/FrmCtrOs.h"

#include "cash/CtrMovCaixa.h"
#include "invoicing/GradeFatura.h"
#include "invoicing/GradeListaFaturas.h"
#include "invoicing/ListaFaturas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "customers/BuscaCliente.h"
#include "database/ErroBanco.h"
#include "receivables/FrmDMImpCtrOS.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/AcoesLancamento.h"
#include "ui/Cadastro.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrOs);

namespace {

// Decides by field name whether a column holds money, for whichever grid uses TModeloCtrOs. A
// field listed here is right-aligned and written through TCentavos; a money field left out would
// show as the plain database value, so a new money column in one of those queries needs its name
// here.
bool dinheiroCtrOs(const QString& campo)
{
    static const QStringList d{QStringLiteral("CM_VAL_PCS"), QStringLiteral("CM_VAL_SVS"), QStringLiteral("DESCONTOS"),
                               QStringLiteral("CM_VAL_TOT"), QStringLiteral("CM_VAL_UNI"), QStringLiteral("TOTAL_OS"),
                               QStringLiteral("VALOR_COMPRA"), QStringLiteral("VALOR_VENDA"), QStringLiteral("DESCONTO")};
    return d.contains(campo);
}

// The order grid's titles, by field.
const QList<QPair<const char*, const char*>>& camposCtrOs()
{
    // This one list sets both what the order grid shows and, through m_visiveis in Filtra(), which
    // columns its CSV gets. A field added here therefore reaches both, provided the list query
    // returns it.
    static const QList<QPair<const char*, const char*>> c{
        {"CM_TIP", "Fatura"},       {"CM_NOM_CLI", "Cliente"},  {"CM_NUM_OS", "Nrº"},      {"CM_VEC", "Veículo"},
        {"CM_FAB_VEC", "Montadora"}, {"CM_PLC_VEC", "Placa"},   {"CM_DAT_ENT", "Entrada"}, {"CM_DAT_SAI", "Saída"},
        {"CM_VAL_PCS", "Produtos"}, {"CM_VAL_SVS", "Serviços"}, {"DESCONTOS", "Desc."},    {"CM_VAL_TOT", "Total"},
        {"CM_NUM_NFE", "Nº NF-e"},  {"CM_OBS_IMP", "Observações"}, {"SITUACAO", "Situacao"}};
    return c;
}

} // namespace

// Gives the colours for a status and returns true, or returns false for a status it doesn't know.
// On false texto is left unset while fundo is already white, so a caller must use the pair only
// after a true. The comparison is exact, which is why data() trims the text first.
bool TModeloCtrOs::CorStatus(const QString& st, QColor& texto, QColor& fundo)
{
    fundo = Qt::white;
    const auto e = [&](TStatusDocumento x) { return st == Codigo(x); };
    if (e(TStatusDocumento::Cancelada))
        texto = Qt::red;
    else if (e(TStatusDocumento::Quitada))
        texto = QColor(0x00, 0x80, 0x00);
    else if (e(TStatusDocumento::EmAberto))
        texto = Qt::blue;
    else if (e(TStatusDocumento::Faturada))
        texto = QColor(0xFF, 0x80, 0x00); // 33023
    else if (e(TStatusDocumento::Caixa))
        texto = Qt::black;
    else if (e(TStatusDocumento::Carteira))
        texto = QColor(0x80, 0x00, 0x80);
    else if (st == QLatin1String("CORRIGINDO")) {
        // The one status marked by its background: black on yellow, where the others change the
        // text colour on white. It is compared with a literal, not with a code of
        // TStatusDocumento.
        texto = Qt::black;
        fundo = Qt::yellow;
    } else
        return false;
    return true;
}

// One model class serves several grids, told apart by m_sCampoCor: CM_STA_TUS colours a row by its
// status, another field colours it red when its code is not positive, and an empty name leaves the
// base colours. Besides colour it changes alignment and display text; other roles, such as
// EditRole, go to the base untouched, so code that needs the raw value should ask for those.
QVariant TModeloCtrOs::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return TModeloConsulta::data(item, role);
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
        QColor texto, fundo;
        const QVariant v = Campo(item.row(), m_sCampoCor);
        if (m_sCampoCor.isEmpty())
            return TModeloConsulta::data(item, role);
        // The colour is taken from the row's field, not from the cell's own column, so a whole row
        // shares it. An unknown status falls back to the base instead of painting with an unset
        // colour.
        if (m_sCampoCor == QLatin1String("CM_STA_TUS")) {
            if (!CorStatus(v.toString().trimmed(), texto, fundo))
                return TModeloConsulta::data(item, role);
        } else {
            // A line outside the catalogue.
            if (v.toInt() > 0)
                return TModeloConsulta::data(item, role);
            // Reached when the code is zero, negative, null or not a number, since toInt() gives 0
            // for the last two. A line with code 57 keeps the normal colours; one with code 0 or
            // null turns red on white.
            texto = Qt::red;
            fundo = Qt::white;
        }
        return role == Qt::ForegroundRole ? texto : fundo;
    }
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return TModeloConsulta::data(item, role);
    const QString campo = record().fieldName(item.column());
    if (role == Qt::TextAlignmentRole)
        return dinheiroCtrOs(campo) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : TModeloConsulta::data(item, role);
    // The typed value is read through EditRole because the steps below choose the format by its
    // type. Null leaves first, as an empty text, so that an absent amount or date shows blank and
    // isn't formatted as a value.
    const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
    if (v.isNull())
        return QString();
    if (dinheiroCtrOs(campo))
        return TCentavos::DeColuna(v).Texto();
    // A date with a time loses its time here: 2024-03-05 14:30 shows as 05/03/2024.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

// Builds the widgets, the models, the layout and the connections, but runs no list query: that
// waits for showEvent(), once the period has been started. The order matters where one part uses
// another: the models come before their grids, and DbGridOS before it is handed to Periodo as the
// target of Enter.
TFrmCtrOs::TFrmCtrOs(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrOs"));
    setWindowTitle(s("CONTROLE DE ORDENS DE SERVIÇO"));
    m_p.LigaPrevineFormHide(this);

    // ---- "FILTROS" ----
    auto* filtros = new QGroupBox(s("FILTROS"), this);
    auto* layFiltros = new QGridLayout(filtros);
    layFiltros->setContentsMargins(4, 2, 4, 4);
    // Each entry pairs the member to fill with its object name and its caption, and the loop below
    // creates the box and stores it through the pointer. The captions are UTF-8 bytes, hence
    // fromUtf8.
    const QList<QPair<QCheckBox**, QPair<const char*, const char*>>> boxes{
        {&chkTodos, {"chkTodos", "Todas"}},           {&chkEmAberto, {"chkEmAberto", "Em Aberto"}},
        {&chkCaixa, {"chkCaixa", "No Caixa"}},        {&chkCanceladas, {"chkCanceladas", "Canceladas"}},
        {&ChkemCarteira, {"ChkemCarteira", "Em Carteira"}}, {&chkFaturadas, {"chkFaturadas", "Faturadas"}},
        {&chkQuitada, {"chkQuitada", "Quitada"}},     {&chkCorrigindo, {"chkCorrigindo", "Corrigindo"}}};
    int n = 0;
    for (const auto& b : boxes) {
        QCheckBox* box = cria<QCheckBox>(filtros, b.second.first);
        box->setText(QString::fromUtf8(b.second.second));
        box->setChecked(true);
        *b.first = box;
        // Four boxes to a row: the sixth, n = 5, goes to row 1, column 1. The eight boxes fill
        // rows 0 and 1; a ninth would land in row 2, where the legend is placed.
        layFiltros->addWidget(box, n / 4, n % 4);
        ++n;
        // The lambda copies the box pointer, since the loop variable b and the list it refers to
        // are gone by the time of a click.
        connect(box, &QCheckBox::clicked, this, [this, box] { statusClicado(box); });
    }
    auto* legenda = new QWidget(filtros);
    auto* layLeg = new QGridLayout(legenda);
    layLeg->setContentsMargins(0, 0, 0, 0);
    layLeg->setVerticalSpacing(1);
    // These colours repeat by hand the ones in TModeloCtrOs::CorStatus(). A colour changed there
    // must be changed here too, or the legend no longer explains the grid.
    const QList<QPair<QColor, QString>> cores{{Qt::blue, Codigo(TStatusDocumento::EmAberto)},
                                              {Qt::black, QStringLiteral("NO CAIXA")},
                                              {Qt::red, Codigo(TStatusDocumento::Cancelada)},
                                              {QColor(0x80, 0x00, 0x80), QStringLiteral("EM CARTEIRA")},
                                              {QColor(0xFF, 0x80, 0x00), Codigo(TStatusDocumento::Faturada)},
                                              {QColor(0x00, 0x80, 0x00), Codigo(TStatusDocumento::Quitada)},
                                              {Qt::yellow, QStringLiteral("CORRIGINDO")}};
    int k = 0;
    for (const auto& [cor, texto] : cores) {
        // A mark and its label take two neighbouring columns, four pairs to a row. The sixth pair,
        // k = 5, is at row 1, with the mark in column 2 and the text in column 3.
        layLeg->addWidget(CriaMarcaCor(legenda, cor), k / 4, (k % 4) * 2);
        layLeg->addWidget(new QLabel(texto, legenda), k / 4, (k % 4) * 2 + 1);
        ++k;
    }
    layFiltros->addWidget(legenda, 2, 0, 1, 4);
    CmbboxSituacao = cria<TComboAoAbrir>(filtros, "CmbboxSituacao");
    CmbboxSituacao->setMinimumWidth(150);
    // The situations are read from the database when the list is opened, not while the window is
    // built. Until then the combo holds just "TODAS" at index 0, and Filtro() reads index 0 as no
    // filter on the situation.
    CmbboxSituacao->AoAbrir = [this] { CmbboxSituacaoDropDown(); };
    CmbboxSituacao->addItem(QStringLiteral("TODAS"));
    auto* sit = new QWidget(filtros);
    auto* laySit = new QHBoxLayout(sit);
    laySit->setContentsMargins(0, 0, 0, 0);
    laySit->addWidget(new QLabel(s("Situação:"), sit));
    laySit->addWidget(CmbboxSituacao, 1);
    layFiltros->addWidget(sit, 3, 0, 1, 4);

    // ---- "CLIENTE" ----
    auto* cliente = new QGroupBox(s("CLIENTE"), this);
    auto* layCli = new QHBoxLayout(cliente);
    layCli->setContentsMargins(6, 2, 6, 4);
    ImgPesqCli = cria<QToolButton>(cliente, "ImgPesqCli");
    ImgPesqCli->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ImgPesqCli->setToolTip(s("Pesquisar cliente"));
    EdtCliente = CriaSomenteLeitura(cliente, "EdtCliente");
    EdtCliente->setMinimumWidth(140);
    EdtCliente->installEventFilter(this);
    BtnTodosCli = CriaBotao(cliente, "BtnTodosCli", s("Todos"));
    layCli->addWidget(ImgPesqCli);
    layCli->addWidget(EdtCliente, 1);
    layCli->addWidget(BtnTodosCli);

    // ---- "VEÍCULO - PLACA" ----
    auto* veiculo = new QGroupBox(s("VEÍCULO - PLACA"), this);
    auto* layVec = new QGridLayout(veiculo);
    layVec->setContentsMargins(6, 2, 6, 4);
    RdbVeiculo = cria<QRadioButton>(veiculo, "RdbVeiculo");
    RdbVeiculo->setText(s("Veículo"));
    RdbVeiculo->setChecked(true);
    RdbPlaca = cria<QRadioButton>(veiculo, "RdbPlaca");
    RdbPlaca->setText(s("Placa"));
    EdtVeiculo = cria<QLineEdit>(veiculo, "EdtVeiculo");
    layVec->addWidget(RdbVeiculo, 0, 0);
    layVec->addWidget(RdbPlaca, 0, 1);
    layVec->addWidget(EdtVeiculo, 1, 0, 1, 2);

    // ---- "PERÍODO" ----
    Periodo = new TGrupoPeriodo(m_p, this, false);
    // Radio buttons exclude one another among children of the same parent. This pair belongs to
    // Periodo and the vehicle pair to its own box, so choosing a date doesn't clear the choice
    // between vehicle and plate.
    RdbEntrada = cria<QRadioButton>(Periodo, "RdbEntrada");
    RdbEntrada->setText(s("Data de Entrada"));
    RdbEntrada->setChecked(true);
    RdbSaida = cria<QRadioButton>(Periodo, "RdbSaida");
    RdbSaida->setText(s("Data de Saída"));
    // The date the period runs on, inside the period's box.
    if (auto* l = qobject_cast<QBoxLayout*>(Periodo->layout())) {
        auto* datas = new QVBoxLayout;
        datas->addWidget(RdbEntrada);
        datas->addWidget(RdbSaida);
        l->addLayout(datas);
    }

    // ---- "GRADES" ----
    auto* grades = new QGroupBox(s("GRADES"), this);
    auto* layGrades = new QHBoxLayout(grades);
    ChkPc = cria<QCheckBox>(grades, "ChkPc");
    ChkPc->setText(s("Produtos"));
    ChkPc->setChecked(true);
    ChkSv = cria<QCheckBox>(grades, "ChkSv");
    ChkSv->setText(s("Serviços"));
    ChkSv->setChecked(true);
    layGrades->addWidget(ChkPc);
    layGrades->addWidget(ChkSv);

    // ---- the grids ----
    m_modelo = new TModeloCtrOs(QStringLiteral("CM_STA_TUS"), this);
    DbGridOS = CriaGradeLista(this, "DbGridOS", m_modelo);
    DbGridOS->horizontalHeader()->setSectionsClickable(true);
    DbGridOS->horizontalHeader()->setStretchLastSection(false);
    Periodo->DefineDestinoEnter(DbGridOS);
    // These three models are filled by hand, row by row, by ExpandeFatura(), ExpandeItens() and
    // ExpandePagamentos(). Their grids stay hidden until the matching method shows them, and
    // Filtra() hides them again.
    m_fatura = new QStandardItemModel(this);
    m_itens = new QStandardItemModel(this);
    m_pgts = new QStandardItemModel(this);
    DbGridFatura = CriaGradeLista(this, "DbGridFatura", m_fatura);
    DbGridItens = CriaGradeLista(this, "DbGridItens", m_itens);
    DbGridPgt = CriaGradeLista(this, "DbGridPgt", m_pgts);
    for (QTableView* g : {DbGridFatura, DbGridItens, DbGridPgt})
        g->hide();
    m_pecas = new TModeloCtrOs(QStringLiteral("CM_COD_EST"), this);
    m_servicos = new TModeloCtrOs(QStringLiteral("CM_COD_SV"), this);
    DbGridPeca = CriaGradeLista(this, "DbGridPeca", m_pecas);
    DbGridPeca->setToolTip(s("Linha em vermelho Produto nao cadastrado."));
    DbGridSv = CriaGradeLista(this, "DbGridSv", m_servicos);
    DbGridSv->setToolTip(s("Linha em vermelho Serviço nao cadastrado."));
    // Holds the order items for the CSV. The empty colour field means no row colouring, and its
    // grid stays hidden because the list is meant for the file and not for the screen.
    m_itensCsv = new TModeloCtrOs(QString(), this);
    DbGridCsv = CriaGradeLista(this, "DbGridCsv", m_itensCsv);
    DbGridCsv->hide();

    // ---- "TOTAIS" ----
    auto* totais = new QGroupBox(s("TOTAIS"), this);
    auto* layTot = new QGridLayout(totais);
    layTot->setContentsMargins(4, 2, 4, 4);
    layTot->setVerticalSpacing(1);
    const QList<QPair<QLineEdit**, QPair<const char*, const char*>>> figuras{
        {&EdtQtdOs, {"EdtQtdOs", "Quantidade de OS"}},          {&EdtTotPc, {"EdtTotPc", "Produtos"}},
        {&EdtTotSv, {"EdtTotSv", "Serviços"}},                  {&EdtTotPcDes, {"EdtTotPcDes", "Produtos c/ desconto"}},
        {&EdtTotSvDes, {"EdtTotSvDes", "Serviços c/ desconto"}}, {&EdtSubTot, {"EdtSubTot", "Subtotal"}},
        {&EdtDesc, {"EdtDesc", "Descontos"}},                   {&EdtTotGeral, {"EdtTotGeral", "Total"}}};
    int c = 0;
    for (const auto& [edt, nomes] : figuras) {
        *edt = CriaSomenteLeitura(totais, nomes.first, true);
        (*edt)->setText(QStringLiteral("0,00"));
        // A title sits above its box, so each group of four figures takes two grid rows. The sixth
        // figure, c = 5, has its title at row 2, column 1 and its box at row 3, column 1.
        layTot->addWidget(new QLabel(QString::fromUtf8(nomes.second), totais), (c / 4) * 2, c % 4);
        layTot->addWidget(*edt, (c / 4) * 2 + 1, c % 4);
        ++c;
    }
    // The quantity of orders is a count, not an amount, so it replaces the "0,00" the loop gave
    // it.
    EdtQtdOs->setText(QStringLiteral("0"));
    ImgDescontos = cria<QToolButton>(totais, "ImgDescontos");
    ImgDescontos->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ImgDescontos->setToolTip(s("DESCONTOS"));
    layTot->addWidget(ImgDescontos, 3, 4);
    PnlDescontos = new QGroupBox(s("DESCONTOS"), this);
    PnlDescontos->setObjectName(QStringLiteral("PnlDescontos"));
    auto* layDesc = new QHBoxLayout(PnlDescontos);
    EdtDescGeral = CriaSomenteLeitura(PnlDescontos, "EdtDescGeral", true);
    EdtDescPc = CriaSomenteLeitura(PnlDescontos, "EdtDescPc", true);
    EdtDescSv = CriaSomenteLeitura(PnlDescontos, "EdtDescSv", true);
    for (const auto& [edt, rotulo] : {std::pair{EdtDescGeral, "Geral:"}, std::pair{EdtDescPc, "Produtos:"}, std::pair{EdtDescSv, "Serviços:"}}) {
        edt->setText(QStringLiteral("0,00"));
        layDesc->addWidget(new QLabel(QString::fromUtf8(rotulo), PnlDescontos));
        layDesc->addWidget(edt);
    }
    BtnFechaDesc = CriaBotao(PnlDescontos, "BtnFechaDesc", QStringLiteral(" X"));
    layDesc->addWidget(BtnFechaDesc);
    PnlDescontos->hide();

    BtnPagtos = CriaBotao(this, "BtnPagtos", s("Pagamentos"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnSalvaEmCSV = CriaBotao(this, "BtnSalvaEmCSV", s("Salvar em *.CSV"));
    BtnInstrucoes = CriaBotao(this, "BtnInstrucoes", s("Instruções"));

    // ---- layout ----
    auto* topo = new QGridLayout;
    topo->addWidget(filtros, 0, 0, 2, 1);
    topo->addWidget(cliente, 0, 1, 1, 2);
    topo->addWidget(veiculo, 1, 1, 1, 2);
    topo->addWidget(Periodo, 2, 0, 1, 2);
    topo->addWidget(grades, 2, 2);
    topo->setColumnStretch(0, 3);
    topo->setColumnStretch(1, 2);
    // Kept as a member because Filtra() shares the height out again when the line grids are
    // switched on or off. The invoice grids have factor 0, so they claim no part of the 52 + 21 +
    // 21 shares.
    m_grades = new QVBoxLayout;
    m_grades->addWidget(DbGridOS, 52);
    m_grades->addWidget(DbGridFatura, 0);
    m_grades->addWidget(DbGridItens, 0);
    m_grades->addWidget(DbGridPgt, 0);
    m_grades->addWidget(DbGridPeca, 21);
    m_grades->addWidget(DbGridSv, 21);
    auto* base = new QHBoxLayout;
    base->addWidget(totais, 1);
    auto* botoes = new QGridLayout;
    botoes->addWidget(BtnPagtos, 0, 0);
    botoes->addWidget(BtnInstrucoes, 0, 1);
    botoes->addWidget(BtnImprimir, 1, 0);
    botoes->addWidget(BtnSalvaEmCSV, 1, 1);
    base->addLayout(botoes);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(topo);
    lay->addLayout(m_grades, 1);
    lay->addWidget(PnlDescontos);
    lay->addLayout(base);
    resize(1000, 700);
    m_p.Maximiza(this);

    // The names here are the object names given to the boxes when they were created, so a renamed
    // box has to be renamed in this list as well.
    m_p.LigaStorage(this, {{QStringLiteral("chkTodos"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkEmAberto"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("ChkemCarteira"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkFaturadas"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkCanceladas"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkCaixa"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("ChkPc"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")}});

    // ---- signals ----
    connect(Periodo, &TGrupoPeriodo::mudou, this, [this] { refaz(); });
    connect(RdbEntrada, &QRadioButton::clicked, this, [this] { refaz(); });
    connect(RdbSaida, &QRadioButton::clicked, this, [this] { refaz(); });
    connect(RdbVeiculo, &QRadioButton::clicked, this, [this] { refaz(); });
    connect(RdbPlaca, &QRadioButton::clicked, this, [this] { refaz(); });
    // Puts what is typed in capitals before filtering. setText() sends the cursor to the end, so
    // its position is restored: a "b" typed between A and C gives "ABC" with the cursor still
    // after the B. setText() doesn't emit textEdited, so the handler isn't called again. The list
    // is refreshed at each edit.
    connect(EdtVeiculo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = EdtVeiculo->cursorPosition();
            EdtVeiculo->setText(t.toUpper());
            EdtVeiculo->setCursorPosition(pos);
        }
        refaz();
    });
    connect(ChkPc, &QCheckBox::clicked, this, [this] { refaz(); });
    connect(ChkSv, &QCheckBox::clicked, this, [this] { refaz(); });
    connect(CmbboxSituacao, QOverload<int>::of(&QComboBox::activated), this, [this] { Filtra(); });
    connect(ImgPesqCli, &QToolButton::clicked, this, &TFrmCtrOs::ImgPesqCliClick);
    connect(BtnTodosCli, &QPushButton::clicked, this, &TFrmCtrOs::BtnTodosCliClick);
    connect(ImgDescontos, &QToolButton::clicked, PnlDescontos, &QWidget::show);
    connect(BtnFechaDesc, &QPushButton::clicked, PnlDescontos, &QWidget::hide);
    connect(DbGridOS->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrOs::DbGridOSTitleButtonClick);
    connect(DbGridOS, &QTableView::doubleClicked, this, [this] { DbGridOSDblClick(); });
    // The column is looked up by field name because its index depends on the query. A click
    // elsewhere in the row just moves the current row, which reloads the lines.
    connect(DbGridOS, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == m_modelo->Coluna(QStringLiteral("CM_TIP")))
            ExpandeFatura(i.row());
    });
    // Columns 0 and 1 are the two "+" cells that ExpandeFatura() puts first in the row.
    connect(DbGridFatura, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            ExpandeItens();
        else if (i.column() == 1)
            ExpandePagamentos();
    });
    connect(BtnPagtos, &QPushButton::clicked, this, &TFrmCtrOs::BtnPagtosClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrOs::BtnImprimirClick);
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, [this] { SalvaCSV(QString()); });
    // Alt+R saves the item list, while the button saves the order grid; the second argument of
    // SalvaCSV() makes the difference.
    auto* altR = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), this);
    connect(altR, &QShortcut::activated, this, [this] { SalvaCSV(QString(), true); });
    connect(BtnInstrucoes, &QPushButton::clicked, this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/video-aula/financeiro/fin-ctrl-os.asp"));
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
    });
}

TFrmCtrOs::~TFrmCtrOs() = default;

void TFrmCtrOs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    // The selected row in white on blue, whatever its status colour.
    for (QTableView* g : {DbGridOS, DbGridPeca, DbGridSv}) {
        QPalette paleta = g->palette();
        paleta.setColor(QPalette::Highlight, QColor(Qt::blue));
        paleta.setColor(QPalette::HighlightedText, QColor(Qt::white));
        g->setPalette(paleta);
    }
    Periodo->Inicia();
    iCodCliSel = 1;
    leCliente();
    refaz();
}

// Makes a double click on the customer box open the same search as its button. Returning true
// consumes the event, so the line edit doesn't also select the word under the mouse.
bool TFrmCtrOs::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtCliente && e->type() == QEvent::MouseButtonDblClick) {
        ImgPesqCliClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// The boxes that stand for one status each. chkTodos is left out on purpose of the loops that use
// this list: they tick the single statuses as a result of "Todas".
QList<QCheckBox*> TFrmCtrOs::status() const
{
    return {chkEmAberto, chkCaixa, chkCanceladas, chkQuitada, ChkemCarteira, chkFaturadas, chkCorrigindo};
}

void TFrmCtrOs::statusClicado(QCheckBox* box)
{
    if (box == chkTodos) {
        // Ticked again: every status with it; cleared: "Todas" alone, the others as they were.
        if (chkTodos->isChecked())
            for (QCheckBox* c : status())
                c->setChecked(true);
    } else if (!box->isChecked()) {
        chkTodos->setChecked(false);
    }
    refaz();
}

// The order counts: Filtra() may change the status boxes, and GeraListaCsv() reads the controls
// anew, so run first it could list items for a different filter than the grid.
void TFrmCtrOs::refaz()
{
    Filtra();
    GeraListaCsv();
}

// Shows the name that belongs to iCodCliSel, so the code has to be set before the call. On a
// database error the message is shown and the box keeps its earlier text.
void TFrmCtrOs::leCliente()
{
    try {
        EdtCliente->setText(Logica.NomeCliente(iCodCliSel));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

// Takes a snapshot of the controls without touching the database. The grid, the totals, the
// payments, the item list and the report build their filter here, so a new filter control must be
// added here to reach them.
TFiltroCtrOs TFrmCtrOs::Filtro() const
{
    TFiltroCtrOs f;
    f.iCodCliSel = iCodCliSel;
    f.bTodas = chkTodos->isChecked();
    f.bEmAberto = chkEmAberto->isChecked();
    f.bCaixa = chkCaixa->isChecked();
    f.bCanceladas = chkCanceladas->isChecked();
    f.bQuitada = chkQuitada->isChecked();
    f.bCarteira = ChkemCarteira->isChecked();
    f.bFaturadas = chkFaturadas->isChecked();
    f.bCorrigindo = chkCorrigindo->isChecked();
    f.sSituacao = CmbboxSituacao->currentIndex() > 0 ? CmbboxSituacao->currentText() : QString();
    f.sVeiculo = EdtVeiculo->text();
    f.bPlaca = RdbPlaca->isChecked();
    f.bPorSaida = RdbSaida->isChecked();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    using O = TFiltroCtrOs::TOrdem;
    // The first flag found true decides, in this sequence, and with none set the order is Nenhuma.
    // A click on a title leaves exactly one of the five set.
    f.ordem = bCli ? O::Cliente : bEntr ? O::Entrada : bSai ? O::Saida : bNumOs ? O::Numero : bVec ? O::Veiculo : O::Nenhuma;
    return f;
}

// Reloads the orders, the totals and everything that hangs from them: the visible columns, the
// opened invoice, the shares of the grids, the current row and its lines. It doesn't rebuild the
// item list for the CSV, which is the second half of refaz().
void TFrmCtrOs::Filtra()
{
    TFiltroCtrOs f = Filtro();
    // A true from Normaliza() means the filter was adjusted, and since f is a copy the boxes have
    // to follow. When open and correcting orders are both in it, all the statuses are ticked. The
    // filter is then read again, so that the query runs on what the boxes now show.
    if (TCtrOs::Normaliza(f, m_p.Mensagens())) {
        chkTodos->setChecked(f.bTodas);
        if (f.bEmAberto && f.bCorrigindo)
            for (QCheckBox* c : status())
                c->setChecked(true);
        f = Filtro();
    }
    TTotaisCtrOs t;
    // The list and the totals come from the same f, so the figures describe the rows shown. On a
    // database error the method leaves here, before the total boxes and the opened invoice are
    // touched.
    try {
        m_modelo->setQuery(Logica.AbreLista(f));
        t = Logica.Totais(f);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    MostraCampos(DbGridOS, camposCtrOs());
    LarguraPelosTitulos(DbGridOS);
    // Rebuilt at each load, since column indexes belong to the query just run. A field the query
    // lacks has a negative index and is skipped, which keeps it out of the CSV too.
    m_visiveis.clear();
    for (const auto& campo : camposCtrOs()) {
        const int col = m_modelo->Coluna(QString::fromLatin1(campo.first));
        if (col >= 0)
            m_visiveis << col;
    }
    EdtQtdOs->setText(QString::number(t.iQtd));
    EdtTotPc->setText(t.iProdutos.Texto());
    EdtTotSv->setText(t.iServicos.Texto());
    EdtTotPcDes->setText(t.ProdutosComDesconto().Texto());
    EdtTotSvDes->setText(t.ServicosComDesconto().Texto());
    EdtSubTot->setText(t.SubTotal().Texto());
    EdtDesc->setText(t.Descontos().Texto());
    EdtTotGeral->setText(t.iTotal.Texto());
    EdtDescGeral->setText(t.iDescGeral.Texto());
    EdtDescPc->setText(t.iDescProdutos.Texto());
    EdtDescSv->setText(t.iDescServicos.Texto());
    // The opened invoice belonged to a row of the previous list. Setting m_iCodFatura to -1 makes
    // ExpandeItens() and ExpandePagamentos() do nothing until another invoice is opened.
    m_fatura->clear();
    m_itens->clear();
    m_pgts->clear();
    m_iCodFatura = -1;
    for (QTableView* g : {DbGridFatura, DbGridItens, DbGridPgt})
        g->hide();
    // The line grids share the space below the orders: one shown takes both shares, none gives
    // them to the orders.
    const bool pc = ChkPc->isChecked();
    const bool sv = ChkSv->isChecked();
    // The factors add up to 94 in each case: 52, 21 and 21 with both line grids, 52 and 42 with
    // one, 94 for the orders alone.
    m_grades->setStretchFactor(DbGridOS, pc || sv ? 52 : 94);
    m_grades->setStretchFactor(DbGridPeca, pc ? (sv ? 21 : 42) : 0);
    m_grades->setStretchFactor(DbGridSv, sv ? (pc ? 21 : 42) : 0);
    // The first order becomes the current one, so that CodOs() has a row to read. The index needs
    // a column as well, and the customer's is one of those shown.
    if (m_modelo->rowCount() > 0)
        DbGridOS->setCurrentIndex(m_modelo->index(0, m_modelo->Coluna(QStringLiteral("CM_NOM_CLI"))));
    // Called directly, because on the first load the signal below isn't connected yet, and an
    // empty list may bring no change of row at all.
    mostraLinhas();
    // Runs at each load, and UniqueConnection keeps it to one connection; without it the lines
    // would be read once more per row change after each refresh. That flag works with a member
    // function and not with a lambda, so the slot must stay a method.
    connect(DbGridOS->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmCtrOs::mostraLinhas, Qt::UniqueConnection);
}

// Loads the products and services of the current order into the grids that are ticked. A grid that
// is not ticked, or a list without a current order, gets its model cleared, so the lines of an
// earlier order don't stay behind. Both queries share one try: if the products fail, the services
// are not read.
void TFrmCtrOs::mostraLinhas()
{
    DbGridPeca->setVisible(ChkPc->isChecked());
    DbGridSv->setVisible(ChkSv->isChecked());
    const int cod = CodOs();
    try {
        if (ChkPc->isChecked() && cod > 0) {
            m_pecas->setQuery(Logica.Produtos(cod));
            MostraCampos(DbGridPeca, {{"CM_QTD_POS", "Qtde"},
                                      {"CM_UNI_PEC", "Un."},
                                      {"CM_COD_PEC", "Código"},
                                      {"CM_DES_PEC", "Descrição dos PRODUTOS"},
                                      {"CM_APL_FUN", "Vendedor"},
                                      {"CM_VAL_UNI", "Valor unit"},
                                      {"CM_VAL_TOT", "Total"}});
        } else {
            m_pecas->clear();
        }
        if (ChkSv->isChecked() && cod > 0) {
            m_servicos->setQuery(Logica.Servicos(cod));
            MostraCampos(DbGridSv, {{"CM_QTD_SV", "Qtde"},
                                    {"CM_COD_SVS", "Código"},
                                    {"CM_DES_SOS", "Descrição dos SERVIÇOS"},
                                    {"CM_TIP_SV", "Tipo de serviço"},
                                    {"CM_APL_FUN", "Funcionário"},
                                    {"CM_VAL_SVS", "Valor unit"},
                                    {"CM_VAL_TOT", "Total"}});
        } else {
            m_servicos->clear();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmCtrOs::GeraListaCsv()
{
    try {
        m_itensCsv->setQuery(Logica.AbreItens(Filtro()));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // The titles go by position, not by field: NUMERO is column 0 and DESCONTO column 13. A column
    // added to or moved in the items query needs the same change here.
    const QStringList titulos{s("NUMERO"),       s("DATA OS"),      s("VEÍCULO"),     s("PLACA"),    s("TOTAL OS"),
                              s("ITEM"),         s("QUANTIDADE"),   s("VALOR COMPRA"), s("VALOR VENDA"), s("CLIENTE"),
                              s("TELEFONE"),     s("CELULAR"),      s("EMAIL"),       s("DESCONTO")};
    for (int i = 0; i < titulos.size(); ++i)
        m_itensCsv->setHeaderData(i, Qt::Horizontal, titulos.at(i));
}

// Turns the clicked title into the order flags that Filtro() reads, clearing the previous choice.
// The field is found by the column's index in the model, which is what sectionClicked passes, so
// the order of the columns on screen doesn't matter. A click on "Cliente" sets bCli and reloads;
// one on "Placa" sets bNumOs and leaves the grid as it is for now.
void TFrmCtrOs::DbGridOSTitleButtonClick(int iColuna)
{
    const QString campo = m_modelo->record().fieldName(iColuna);
    bCli = campo == QLatin1String("CM_NOM_CLI");
    bEntr = campo == QLatin1String("CM_DAT_ENT");
    bSai = campo == QLatin1String("CM_DAT_SAI");
    bVec = campo == QLatin1String("CM_VEC");
    const bool ordena = bCli || bEntr || bSai || bVec || campo == QLatin1String("CM_NUM_OS");
    // Any other title leaves the number order for the next refresh.
    bNumOs = !bCli && !bEntr && !bSai && !bVec;
    if (ordena)
        refaz();
}

void TFrmCtrOs::ImgPesqCliClick()
{
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    // A search closed without a choice leaves the filter as it was.
    if (iCodCli > 0) {
        iCodCliSel = iCodCli;
        leCliente();
        refaz();
    }
}

void TFrmCtrOs::BtnTodosCliClick()
{
    iCodCliSel = 1;
    leCliente();
    refaz();
}

// Reads the situations afresh each time the list opens. If the query fails, "TODAS" is already
// there and remains as the one choice.
void TFrmCtrOs::CmbboxSituacaoDropDown()
{
    // The list opens on "TODAS"; closed without a choice, the grid must not keep the old situation.
    const bool bFiltrada = CmbboxSituacao->currentIndex() > 0;
    CmbboxSituacao->clear();
    CmbboxSituacao->addItem(QStringLiteral("TODAS"));
    try {
        CmbboxSituacao->addItems(Logica.Situacoes());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    // Setting the index from code doesn't emit activated, so the reload has to be asked for below.
    // It is skipped when no situation was chosen, as the grid already shows them all.
    CmbboxSituacao->setCurrentIndex(0);
    if (bFiltrada)
        Filtra();
}

// Gives the code of the order in a row, a negative iLinha meaning the current one. Callers take
// zero or less as no order.
int TFrmCtrOs::CodOs(int iLinha) const
{
    const int l = iLinha >= 0 ? iLinha : DbGridOS->currentIndex().row();
    return m_modelo->Campo(l, QStringLiteral("CM_COD_OS")).toInt();
}

// Opens the invoice of an order below the grid. True means it is on screen; false means that the
// row has no order, that the order has no invoice, or that the database failed, which is also
// reported.
bool TFrmCtrOs::ExpandeFatura(int iLinha)
{
    const int cod = CodOs(iLinha);
    if (cod <= 0)
        return false;
    int fatura = -1;
    try {
        if (!Logica.FaturaDaOs(cod, fatura))
            return false;
        // Items and payments on screen may belong to another invoice, so they are emptied and
        // hidden before the new one is shown.
        m_fatura->clear();
        m_itens->clear();
        m_pgts->clear();
        DbGridItens->hide();
        DbGridPgt->hide();
        // The two "+" columns must stay first: the click handler of this grid knows them by their
        // indexes 0 and 1.
        m_fatura->setHorizontalHeaderLabels({s("Ítens"), s("Pagtos."), s("Nº Fatura"), s("Data"), s("Total R$"), s("Cliente")});
        TCtrMovCaixa mov(m_p);
        for (const TFaturaMovCaixa& ft : mov.Fatura(fatura))
            m_fatura->appendRow({GradeFatura::Celula(QStringLiteral("+")), GradeFatura::Celula(QStringLiteral("+")),
                                 GradeFatura::Celula(ft.vNumero.toString()),
                                 GradeFatura::Celula(ft.dData.toString(QStringLiteral("dd/MM/yyyy"))),
                                 GradeFatura::Celula(ft.iTotal.Texto(), true), GradeFatura::Celula(ft.sNomeCli)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // Stored once the invoice has been read: this is the code ExpandeItens() and
    // ExpandePagamentos() work on.
    m_iCodFatura = fatura;
    DbGridFatura->show();
    return true;
}

void TFrmCtrOs::ExpandeItens()
{
    if (m_iCodFatura <= 0)
        return;
    try {
        // clear() drops the rows and the column titles, so the titles are set again at each
        // opening. Without it a second click would add the same items below the first ones.
        m_itens->clear();
        m_itens->setHorizontalHeaderLabels({s("Tipo"), s("Informações"), s("Valor")});
        TCtrMovCaixa mov(m_p);
        for (const TItemFaturaMovCaixa& it : mov.ItensFatura(m_iCodFatura))
            m_itens->appendRow({GradeFatura::Celula(it.sTipoDoc), GradeFatura::Celula(it.sInfoAdicional),
                                GradeFatura::Celula(it.iValor.Texto(), true)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    DbGridItens->show();
}

void TFrmCtrOs::ExpandePagamentos()
{
    if (m_iCodFatura <= 0)
        return;
    try {
        m_pgts->clear();
        m_pgts->setHorizontalHeaderLabels(
            {s("Forma"), s("Pagamento"), s("Bom Para"), s("Lembrete"), s("Valor"), s("Parcela"), s("Baixa"), s("Fluxo")});
        // The "Baixa" and "Fluxo" boxes show the payment as it stands: the user cannot tick them.
        GradeListaFaturas::MostraPagamentos(m_pgts, TListaFaturas(m_p).Pagamentos(m_iCodFatura));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    DbGridPgt->show();
}

void TFrmCtrOs::DbGridOSDblClick()
{
    const int cod = CodOs();
    if (cod <= 0)
        return;
    // The user may open what the launcher shows him.
    const TAcaoLancamento* acao = AcoesLancamento::Procura(QStringLiteral("BtnOS"));
    // An action that isn't found counts as no access; the null test comes first because the right
    // is looked up by the action's code.
    if (!acao || !TLancador(m_p).DireitoBotao(acao->codigo)) {
        m_p.Mensagens().Aviso(s("Usuário logado não possui acesso a Ordem de Serviço."), kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmOs"), m_p, this, {{"iCodOS", cod}});
    // What was changed there shows at once.
    refaz();
}

// Sums the payments of the orders under the present filter and opens the window that shows them.
// The keys are plain text matched by name, so the compiler won't notice a misspelt one. The
// amounts are passed already formatted.
void TFrmCtrOs::BtnPagtosClick()
{
    TPagtosCtrOs pg;
    try {
        pg = Logica.Pagamentos(Filtro());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    const QString periodo = s("PERÍODO DE: ") + Periodo->Inicio().toString(QStringLiteral("dd/MM/yyyy")) + s(" ATÉ ")
                            + Periodo->Fim().toString(QStringLiteral("dd/MM/yyyy"));
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmPagtosOS"), m_p, this,
                                {{"lblPeriodo", periodo},
                                 {"Edtdin", pg.iDinheiro.Texto()},
                                 {"EdtCard", pg.iCartao.Texto()},
                                 {"EdtChq", pg.iCheque.Texto()},
                                 {"Edtblt", pg.iBoleto.Texto()},
                                 {"EdtTotLan", pg.Total().Texto()},
                                 {"EdtdinBax", pg.iDinheiroBaixa.Texto()},
                                 {"EdtcardBax", pg.iCartaoBaixa.Texto()},
                                 {"EdtChqBax", pg.iChequeBaixa.Texto()},
                                 {"EdtBltBax", pg.iBoletoBaixa.Texto()},
                                 {"EdtTotBxa", pg.TotalBaixa().Texto()}});
}

// Fills the print module from the window; false means the grid was empty and the user has been
// told. The module receives the SQL and its values, built again from the filter, while the totals
// are copied as text from the boxes, so these must already hold the result of Filtra().
bool TFrmCtrOs::PreparaImpressao(TFrmDMImpCtrOS& imp)
{
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhuma informação na grade para ser impressa"), kAviso);
        return false;
    }
    const TFiltroCtrOs f = Filtro();
    const TCtrOs::TConsulta c = TCtrOs::Lista(f);
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.sIni = f.dIni.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sFim = f.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sQtd = EdtQtdOs->text();
    imp.sPecas = EdtTotPc->text();
    imp.sSv = EdtTotSv->text();
    imp.sPecasDes = EdtTotPcDes->text();
    imp.sSvDes = EdtTotSvDes->text();
    imp.sSubtotal = EdtSubTot->text();
    imp.sDesc = EdtDesc->text();
    imp.sGeral = EdtTotGeral->text();
    imp.sCliente = EdtCliente->text();
    // With blanks or nothing typed, the field keeps the value the module started with.
    if (!EdtVeiculo->text().trimmed().isEmpty())
        imp.sVeiculoPlaca = EdtVeiculo->text();
    imp.bEmAberto = chkEmAberto->isChecked();
    imp.bEmCarteira = ChkemCarteira->isChecked();
    imp.bFaturadas = chkFaturadas->isChecked();
    imp.bCanceladas = chkCanceladas->isChecked();
    imp.bNoCaixa = chkCaixa->isChecked();
    imp.bQuitada = chkQuitada->isChecked();
    return true;
}

void TFrmCtrOs::BtnImprimirClick()
{
    TFrmDMImpCtrOS imp(m_p);
    if (!PreparaImpressao(imp))
        return;
    // Printing that returns false without an error text ends silently; a message appears only when
    // there is a text to show.
    if (!imp.Imprimir(this) && !imp.Erro().isEmpty())
        m_p.Mensagens().Erro(imp.Erro(), QStringLiteral("ERRO"));
}

// Saves the order grid or, with bItens, the item list. An empty sArquivo calls the GeraCSV() that
// receives this window, a given name the one that receives the name. The result is what GeraCSV()
// returns.
bool TFrmCtrOs::SalvaCSV(const QString& sArquivo, bool bItens)
{
    QList<int> colunas;
    if (bItens) {
        // The items go out with their full set of columns, 0 to size - 1; the order grid sends
        // just those gathered in m_visiveis at the last load.
        for (int i = 0; i < TCtrOs::ColunasItens().size(); ++i)
            colunas << i;
    } else {
        colunas = m_visiveis;
    }
    // A proxy placed over the model, so the choice of columns changes neither the model nor the
    // grid. It lives until the method returns, which covers the writing.
    TColunasVisiveis grade(colunas);
    grade.setSourceModel(bItens ? m_itensCsv : m_modelo);
    return sArquivo.isEmpty() ? Texto::GeraCSV(grade, m_p.Mensagens(), this) : Texto::GeraCSV(grade, sArquivo, m_p.Mensagens());
}
