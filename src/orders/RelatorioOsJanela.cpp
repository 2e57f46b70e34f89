/*
 * Builds the filter boxes, grid, print menu and shortcuts that the order-report dialogs have in
 * common, and sends the finished list to print, PDF, e-mail or CSV. User choices lead to the
 * virtual geralista(), where a subclass builds the list from Filtro(). guardaFeito() then keeps
 * the filter and SQL of that list, and GeraRelatorio() works from this kept pair, not from the
 * boxes. While code fills the boxes, m_carregando holds back the date and radio handlers.
 * m_cliAntes and m_vecAntes remember the last chosen rows, so that picking the same row again
 * rebuilds nothing.
 */
#include "orders/RelatorioOsJanela.h"

#include "customers/BuscaCliente.h"
#include "orders/FrmDMImpRelatOS.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// The drop-down is a table so that both model columns can be seen while choosing; the closed box
// shows column 0 only. The view is a child of the box, and the model stays with whoever created
// it.
QComboBox* comboRelatorioOs(QWidget* pai, const char* nome, QStandardItemModel* modelo, int iLargura)
{
    auto* c = cria<QComboBox>(pai, nome);
    auto* lista = new QTableView(c);
    c->setModel(modelo);
    c->setView(lista);
    c->setModelColumn(0);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->verticalHeader()->hide();
    lista->horizontalHeader()->setStretchLastSection(true);
    c->setMinimumWidth(iLargura);
    return c;
}

} // namespace

TFrmRelatorioOsBase::TFrmRelatorioOsBase(TDMPrincipal& principal, QWidget* pai, bool bDetalhe)
    : QDialog(pai), m_p(principal), m_rel(principal), m_bDetalhe(bDetalhe)
{
    QryCli = new QStandardItemModel(0, 2, this);
    QryCli->setObjectName(s("QryCli"));
    QryCli->setHorizontalHeaderLabels({s("Razão social"), s("Fantasia")});
    CmbCliente = comboRelatorioOs(this, "CmbCliente", QryCli, 320);
    QryVecOs = new QStandardItemModel(0, 2, this);
    QryVecOs->setObjectName(s("QryVecOs"));
    QryVecOs->setHorizontalHeaderLabels({s("Placa"), s("Veículo")});
    CmbVeiculo = comboRelatorioOs(this, "CmbVeiculo", QryVecOs, bDetalhe ? 200 : 130);
    // Only the plate is shown in the summary window. The column can be hidden before any vehicle
    // is loaded because the model was created with its two columns. The vehicle text is still
    // loaded into it.
    if (!bDetalhe)
        static_cast<QTableView*>(CmbVeiculo->view())->setColumnHidden(1, true);

    DtIni = cria<QDateEdit>(this, "DtIni");
    DtFim = cria<QDateEdit>(this, "DtFim");
    for (QDateEdit* d : {DtIni, DtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(s("dd/MM/yyyy"));
        // Enter takes the date as the closing of the calendar does.
        LigaEnter(d, [this] { dataFechada(); });
        connect(d->calendarWidget(), &QCalendarWidget::clicked, this, [this] { dataFechada(); });
    }
    RbEntrada = cria<QRadioButton>(this, "RbEntrada");
    RbEntrada->setText(s("Data de &Entrada OS"));
    RbEntrada->setChecked(true);
    RbSaida = cria<QRadioButton>(this, "RbSaida");
    RbSaida->setText(s("Data de &Saída OS"));
    // One change of choice makes both buttons emit toggled: picking RbSaida gives true for it and
    // false for RbEntrada. Testing marcado keeps that to a single rebuild. The connection comes
    // after setChecked(true) above, so the initial choice cannot reach geralista(), which is still
    // pure virtual while this constructor runs.
    for (QRadioButton* r : {RbEntrada, RbSaida})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado && !m_carregando)
                geralista();
        });
    BtnTodos = CriaBotao(this, "BtnTodos", s("&Todos"));

    QryLista = new QSqlQueryModel(this);
    QryLista->setObjectName(s("QryLista"));
    DBGrid = cria<QTableView>(this, "DBGrid");
    DBGrid->setModel(QryLista);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    DBGrid->setAlternatingRowColors(true);
    QPalette pal = DBGrid->palette();
    pal.setColor(QPalette::AlternateBase, QColor(0xC0, 0xDC, 0xC0)); // money green
    DBGrid->setPalette(pal);
    // The header emits sectionClicked only for clickable sections, and the ordering by title
    // depends on that signal.
    DBGrid->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmRelatorioOsBase::TituloClicado);

    LblTotal = cria<QLabel>(this, "LblTotal");
    QFont negrito = LblTotal->font();
    negrito.setBold(true);
    LblTotal->setFont(negrito);
    LblTotal->setMinimumWidth(110);
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(s("PopImprimir"));
    PopImprimir->addAction(s("Imprimir"), this, [this] { GeraRelatorio(TtipoRelatorios::tpImprimir); });
    PopImprimir->addAction(s("Salvar em PDF"), this, [this] { GeraRelatorio(TtipoRelatorios::tpGerarPDF); });
    // With a menu set, pressing the button opens the menu, so BtnImprimir has no clicked handler
    // of its own.
    BtnImprimir->setMenu(PopImprimir);
    BtnEmail = CriaBotao(this, "BtnEmail", s("E&nviar por e-mail"));
    BtnCSV = CriaBotao(this, "BtnCSV", s("Salvar em *.CSV"));

    // activated comes only from the user's choice, not from setCurrentIndex(). PosicionaCliente(),
    // BtnTodosClick() and the loaders can therefore move the boxes without entering these
    // handlers; with currentIndexChanged each such move would start a rebuild.
    connect(CmbCliente, &QComboBox::activated, this, &TFrmRelatorioOsBase::ClienteMudou);
    connect(CmbVeiculo, &QComboBox::activated, this, &TFrmRelatorioOsBase::VeiculoMudou);
    connect(BtnTodos, &QPushButton::clicked, this, &TFrmRelatorioOsBase::BtnTodosClick);
    connect(BtnEmail, &QPushButton::clicked, this, [this] { GeraRelatorio(TtipoRelatorios::tpPorMail); });
    connect(BtnCSV, &QPushButton::clicked, this, &TFrmRelatorioOsBase::BtnCSVClick);

    const auto tecla = [this](const QKeySequence& k, std::function<void()> acao) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, std::move(acao));
    };
    tecla(Qt::Key_F9, [this] { PopImprimir->popup(QCursor::pos()); });
    tecla(QKeySequence(Qt::ALT | Qt::Key_C), [this] {
        CmbCliente->setFocus();
        CmbCliente->showPopup();
    });
    tecla(QKeySequence(Qt::ALT | Qt::Key_V), [this] {
        CmbVeiculo->setFocus();
        CmbVeiculo->showPopup();
    });
    tecla(QKeySequence(Qt::ALT | Qt::Key_D), [this] { DtIni->setFocus(); });
    tecla(QKeySequence(Qt::ALT | Qt::Key_A), [this] { DtFim->setFocus(); });

    EscolheArquivo = [this](const QString& sProposto) { return Texto::PedeCaminhoSalvaPDF(sProposto, m_p.Mensagens(), this); };
    m_p.LigaPrevineFormHide(this);
}

TFrmRelatorioOsBase::~TFrmRelatorioOsBase() = default;

// The layout is returned without a parent: the caller must add it to its own layout, which then
// owns it. The customer and vehicle boxes and BtnTodos are not in it and have to be placed by the
// window.
QHBoxLayout* TFrmRelatorioOsBase::criaFiltros()
{
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(s("De:"), this));
    l->addWidget(DtIni);
    l->addWidget(new QLabel(s("Até:"), this));
    l->addWidget(DtFim);
    l->addSpacing(12);
    l->addWidget(RbEntrada);
    l->addWidget(RbSaida);
    l->addStretch();
    return l;
}

QHBoxLayout* TFrmRelatorioOsBase::criaBotoes()
{
    auto* l = new QHBoxLayout;
    for (QPushButton* b : {BtnImprimir, BtnEmail, BtnCSV})
        l->addWidget(b);
    return l;
}

// Qt sends a show event at each showing, but the boxes are filled only at the first, so hiding and
// showing the window again keeps the user's choices. Loading waits until here because the opener
// sets the period after construction.
void TFrmRelatorioOsBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    aoMostrar();
}

// Fills the boxes without building a list. A date the opener left unset is invalid and becomes
// today. No customer is chosen at the end; PosicionaCliente() has to come after this, since it
// searches the rows loaded here.
void TFrmRelatorioOsBase::aoMostrar()
{
    m_carregando = true;
    carregaClientes();
    DtIni->setDate(dDataIni.isValid() ? dDataIni : QDate::currentDate());
    DtFim->setDate(dDataFim.isValid() ? dDataFim : QDate::currentDate());
    m_carregando = false;
}

void TFrmRelatorioOsBase::carregaClientes()
{
    // Removing the rows keeps the column titles, which clear() would drop as well.
    QryCli->removeRows(0, QryCli->rowCount());
    TentaCadastro(m_p, [&] {
        for (const TRelatorioOs::TCliente& c : m_rel.Clientes()) {
            auto* nome = new QStandardItem(c.sRazao);
            // The code travels with the name in column 0 under UserRole; ClienteEscolhido() and
            // PosicionaCliente() read it from there.
            nome->setData(c.iCodigo, Qt::UserRole);
            QryCli->appendRow({nome, new QStandardItem(c.sFantasia)});
        }
    });
    // A combo box selects row 0 by itself when rows enter an empty model, so the choice is taken
    // back after loading. m_cliAntes has to follow, or the next pick of the old row would be
    // ignored as unchanged.
    CmbCliente->setCurrentIndex(-1);
    m_cliAntes = -1;
}

// The result tells only whether the box has rows now. The old rows go first, so a load that brings
// nothing gives false and never leaves another customer's vehicles behind.
bool TFrmRelatorioOsBase::carregaVeiculos(int iCod)
{
    QryVecOs->removeRows(0, QryVecOs->rowCount());
    TentaCadastro(m_p, [&] {
        for (const THistoricoVec::TVeiculo& v : m_rel.Veiculos(iCod)) {
            auto* placa = new QStandardItem(v.sPlaca);
            placa->setData(v.sPlaca, Qt::UserRole);
            QryVecOs->appendRow({placa, new QStandardItem(v.sVeiculo)});
        }
    });
    CmbVeiculo->setCurrentIndex(-1);
    m_vecAntes = -1;
    return QryVecOs->rowCount() > 0;
}

// Finds the row whose UserRole holds iCod: if code 42 sits in row 3, the box and m_cliAntes both
// become 3. An unknown code gives row -1, and the vehicles are asked for customer 0. A plate that
// is not among the vehicles leaves none chosen. The remembered rows are set by hand because
// setCurrentIndex() does not run ClienteMudou() or VeiculoMudou().
void TFrmRelatorioOsBase::PosicionaCliente(int iCod, const QString& sPlaca)
{
    m_carregando = true;
    int linha = -1;
    for (int r = 0; r < QryCli->rowCount(); ++r)
        if (QryCli->item(r, 0)->data(Qt::UserRole).toInt() == iCod)
            linha = r;
    CmbCliente->setCurrentIndex(linha);
    m_cliAntes = linha;
    carregaVeiculos(linha < 0 ? 0 : iCod);
    if (!sPlaca.isEmpty())
        for (int r = 0; r < QryVecOs->rowCount(); ++r)
            if (QryVecOs->item(r, 0)->data(Qt::UserRole).toString() == sPlaca) {
                CmbVeiculo->setCurrentIndex(r);
                m_vecAntes = r;
                break;
            }
    m_carregando = false;
}

int TFrmRelatorioOsBase::ClienteEscolhido() const
{
    const int i = CmbCliente->currentIndex();
    return i < 0 ? 0 : QryCli->item(i, 0)->data(Qt::UserRole).toInt();
}

QString TFrmRelatorioOsBase::PlacaEscolhida() const
{
    const int i = CmbVeiculo->currentIndex();
    return i < 0 ? QString() : QryVecOs->item(i, 0)->data(Qt::UserRole).toString();
}

// Reads the boxes as they stand at the call. m_ordem goes in too, which is how an ordering changed
// by a title click reaches the next list.
TRelatorioOs::TFiltro TFrmRelatorioOsBase::Filtro() const
{
    TRelatorioOs::TFiltro f;
    f.iCodCli = ClienteEscolhido();
    f.sPlaca = PlacaEscolhida();
    f.bSaida = RbSaida->isChecked();
    f.dIni = DtIni->date();
    f.dFim = DtFim->date();
    f.ordem = m_ordem;
    return f;
}

// To be called only once the list is accepted: it makes f and sql the source of later reports.
// m_bFeita is not cleared again in this class, so a refused rebuild leaves the previous pair in
// force.
void TFrmRelatorioOsBase::guardaFeito(const TRelatorioOs::TFiltro& f, const QString& sql)
{
    m_feito = f;
    m_sql = sql;
    m_bFeita = true;
}

void TFrmRelatorioOsBase::ClienteMudou(int i)
{
    // activated also comes when the same row is picked again; vehicles and list are then kept.
    if (i == m_cliAntes)
        return;
    m_cliAntes = i;
    if (!carregaVeiculos(ClienteEscolhido())) {
        m_p.Mensagens().Aviso(s("Selecione um cliente que possua Ordens de serviço."), kAviso);
        // With the box emptied, m_cliAntes must return to -1 too. Otherwise picking the same
        // customer once more would end at the first test, with no warning and nothing in the box
        // changed.
        CmbCliente->setCurrentIndex(-1);
        m_cliAntes = -1;
        return;
    }
    geralista();
}

void TFrmRelatorioOsBase::VeiculoMudou(int i)
{
    if (i == m_vecAntes)
        return;
    m_vecAntes = i;
    geralista();
}

// Takes away the vehicle only; the customer and the period stay in the filter. The row change
// emits no activated, hence the direct rebuild.
void TFrmRelatorioOsBase::BtnTodosClick()
{
    CmbVeiculo->setCurrentIndex(-1);
    m_vecAntes = -1;
    geralista();
}

void TFrmRelatorioOsBase::dataFechada()
{
    if (!m_carregando)
        geralista();
}

// m_titulos starts empty and is filled by the subclass; until then each click just sets the entry
// ordering.
void TFrmRelatorioOsBase::TituloClicado(int iColuna)
{
    for (const auto& [coluna, ordem] : m_titulos)
        if (coluna == iColuna) {
            m_ordem = ordem;
            geralista();
            return;
        }
    m_ordem = TRelatorioOs::TOrdem::Entrada;
}

// Exports the columns seen in the grid: with four columns and column 1 hidden, visiveis is 0, 2,
// 3. The proxy only filters QryLista and does not own it.
void TFrmRelatorioOsBase::BtnCSVClick()
{
    QList<int> visiveis;
    for (int c = 0; c < QryLista->columnCount(); ++c)
        if (!DBGrid->isColumnHidden(c))
            visiveis << c;
    TColunasVisiveis grade(visiveis);
    grade.setSourceModel(QryLista);
    Texto::GeraCSV(grade, m_p.Mensagens(), this);
}

void TFrmRelatorioOsBase::GeraRelatorio(TtipoRelatorios formato)
{
    if (!m_bFeita)
        geralista();
    // geralista() may refuse the filter, and then there is no kept pair to report on.
    if (!m_bFeita)
        return;
    // Only the e-mail is stopped by an empty list; printing and PDF go on.
    if (formato == TtipoRelatorios::tpPorMail && QryLista->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhuma OS no relatório para ser enviada."), kAviso);
        return;
    }
    // The report prints what the list shows: the values it was built with, not the boxes as
    // they may have been changed since.
    TFrmDMImpRelatOS dm(m_p);
    dm.iCodCli = m_feito.iCodCli;
    dm.dataIni = m_feito.dIni;
    dm.dataFim = m_feito.dFim;
    dm.sSQL = m_sql;
    dm.sPlaca = m_feito.sPlaca;
    // Called after the common fields are set, so a subclass can read or replace them.
    preencheModulo(dm);
    SaidaRelatOS::TPedido pedido;
    // Customer 42 gives RELATOS_CLI42, and a list without a customer gives RELATOS_CLI0.
    pedido.sNome = s("RELATOS_CLI") + QString::number(m_feito.iCodCli);
    pedido.tipoEmail = TtipoEmails::tpRelatOS;
    pedido.iCodCli = m_feito.iCodCli;
    pedido.escolhe = EscolheArquivo;
    SaidaRelatOS::Gera(m_p, this, dm, formato, pedido);
}
