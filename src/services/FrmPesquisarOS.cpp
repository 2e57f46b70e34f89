/*
 * Implements the dialog shared by the order and sale searches, with TTipoDocumento choosing the
 * rules object and the controls that only orders have. The filter state lives in the
 * TPesquisaDocumento behind Pesquisa(), not in the widgets. A handler writes its change there and
 * calls Filtra, which runs the query and then copies the state back to the controls through
 * mostraFiltros. m_sincronizando is set during that copy, so handlers it sets off return early.
 * The chosen row is kept by the same object and read through Escolha after the dialog accepts.
 */
#include "services/FrmPesquisarOS.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPesquisarOS);

namespace {

// The position is the month number less one: CmbMesChange adds 1 and mostraFiltros takes it off,
// so "Março" at index 2 is month 3.
const char* const kMesesFrmPesquisarOS[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

// m_pesquisa is created in the initializer list because the body already uses it, for the list's
// model and the first mostraFiltros. The first branch names the base pointer type so that both
// branches of the conditional convert to it.
TFrmPesquisaDocumento::TFrmPesquisaDocumento(TDMPrincipal& principal, TTipoDocumento tipo, QWidget* parent)
    : QDialog(parent), m_p(principal), m_tipo(tipo),
      m_pesquisa(tipo == TTipoDocumento::OS ? std::unique_ptr<TPesquisaDocumento>(std::make_unique<TPesquisaOS>(principal))
                                            : std::make_unique<TPesquisaVenda>(principal))
{
    const bool os = tipo == TTipoDocumento::OS;
    setWindowTitle(os ? s("PESQUISAR ORDEM DE SERVIÇO") : s("PESQUISAR VENDA"));
    if (os)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    // ---- status ----
    const struct {
        // The object name given to the check box, with the caption shown beside it in the next
        // field.
        const char* nome;
        const char* texto;
    } caixas[] = {{"ChkTodas", "Todas"},         {"ChkAberto", "Em Aberto"},     {"ChkCaixa", "No Caixa"},
                  {"ChkCanceladas", "Canceladas"}, {"ChkCarteira", "Em Carteira"}, {"ChkFaturadas", "Faturadas"},
                  {"ChkQuitada", os ? "Quitada" : "Quitadas"}};
    auto* status = new QGroupBox(s("STATUS"), this);
    auto* hs = new QHBoxLayout(status);
    // The row number doubles as the TStatusFiltro index, both in m_caixas and in the value sent to
    // ChkStatusClick. The table must therefore keep that enum's order and have kCaixas rows.
    for (int i = 0; i < TStatusFiltro::kCaixas; ++i) {
        auto* c = cria<QCheckBox>(status, caixas[i].nome);
        c->setText(s(caixas[i].texto));
        hs->addWidget(c);
        m_caixas << c;
        connect(c, &QCheckBox::clicked, this, [this, i](bool marcada) { ChkStatusClick(i, marcada); });
    }
    // These members are second names for the boxes in m_caixas, looked up by status.
    ChkTodas = m_caixas[TStatusFiltro::Todas];
    ChkAberto = m_caixas[TStatusFiltro::EmAberto];
    ChkCaixa = m_caixas[TStatusFiltro::NoCaixa];
    ChkCanceladas = m_caixas[TStatusFiltro::Canceladas];
    ChkCarteira = m_caixas[TStatusFiltro::EmCarteira];
    ChkFaturadas = m_caixas[TStatusFiltro::Faturadas];
    ChkQuitada = m_caixas[TStatusFiltro::Quitada];

    // ---- period ----
    auto* periodo = new QGroupBox(s("PERÍODO"), this);
    auto* gp = new QGridLayout(periodo);
    EdtDe = cria<TEditData>(periodo, "EdtDe");
    EdtAte = cria<TEditData>(periodo, "EdtAte");
    for (QDateEdit* d : {EdtDe, EdtAte}) {
        // Must come before the calendar connections further down: calendarWidget() returns null
        // while the popup is off.
        d->setCalendarPopup(true);
        d->installEventFilter(this);
    }
    CmbMes = cria<QComboBox>(periodo, "CmbMes");
    for (const char* m : kMesesFrmPesquisarOS)
        CmbMes->addItem(s(m));
    gp->addWidget(new QLabel(s("De"), periodo), 0, 0);
    gp->addWidget(EdtDe, 0, 1);
    gp->addWidget(new QLabel(s("Até"), periodo), 0, 2);
    gp->addWidget(EdtAte, 0, 3);
    gp->addWidget(new QLabel(s("Mês"), periodo), 1, 0);
    gp->addWidget(CmbMes, 1, 1);
    // For a sale these radio buttons are not created and their pointers stay null, as do the
    // vehicle controls below; shared code must not use them without checking the type.
    if (os) {
        RadEntrada = cria<QRadioButton>(periodo, "RadEntrada");
        RadEntrada->setText(s("Data de Entrada"));
        // Radio buttons exclude each other within one parent, so this pair in the period box
        // doesn't disturb the vehicle and plate pair, which has its own box.
        RadEntrada->setChecked(true);
        RadSaida = cria<QRadioButton>(periodo, "RadSaida");
        RadSaida->setText(s("Data de Saída"));
        gp->addWidget(RadEntrada, 1, 2);
        gp->addWidget(RadSaida, 1, 3);
        for (QRadioButton* r : {RadEntrada, RadSaida})
            connect(r, &QRadioButton::clicked, this, [this] {
                // Both buttons share this handler, so the state is read from RadSaida whichever of
                // them was clicked.
                Pesquisa().bDataSaida = RadSaida->isChecked();
                Filtra();
            });
    }

    // ---- customer, vehicle ----
    auto* cliente = new QGroupBox(s("CLIENTE"), this);
    auto* hc = new QHBoxLayout(cliente);
    EdtCliente = cria<QLineEdit>(cliente, "EdtCliente");
    EdtCliente->setReadOnly(true);
    EdtCliente->setText(QStringLiteral("TODOS"));
    ImgCliente = cria<QPushButton>(cliente, "ImgCliente");
    ImgCliente->setText(s("..."));
    ImgCliente->setToolTip(s("Localizar cliente"));
    BtnTodos = cria<QPushButton>(cliente, "BtnTodos");
    BtnTodos->setText(s("Todos"));
    hc->addWidget(EdtCliente, 1);
    hc->addWidget(ImgCliente);
    hc->addWidget(BtnTodos);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(periodo);
    filtros->addWidget(cliente, 1);
    if (os) {
        auto* veiculo = new QGroupBox(s("VEÍCULO - PLACA"), this);
        auto* hv = new QHBoxLayout(veiculo);
        EdtVeiculo = cria<QLineEdit>(veiculo, "EdtVeiculo");
        RadVeiculo = cria<QRadioButton>(veiculo, "RadVeiculo");
        RadVeiculo->setText(s("Veículo"));
        RadVeiculo->setChecked(true);
        RadPlaca = cria<QRadioButton>(veiculo, "RadPlaca");
        RadPlaca->setText(s("Placa"));
        hv->addWidget(EdtVeiculo, 1);
        hv->addWidget(RadVeiculo);
        hv->addWidget(RadPlaca);
        filtros->addWidget(veiculo, 1);
        // Each change of the text runs the query again, with no need for Enter.
        connect(EdtVeiculo, &QLineEdit::textChanged, this, [this](const QString& t) {
            Pesquisa().sVeiculo = t;
            Filtra();
        });
        for (QRadioButton* r : {RadVeiculo, RadPlaca})
            connect(r, &QRadioButton::clicked, this, [this] {
                Pesquisa().bPlaca = RadPlaca->isChecked();
                Filtra();
            });
    }

    // ---- list ----
    GridDocumentos = cria<QTableView>(this, "GridDocumentos");
    // The model belongs to the search object; setModel takes no ownership.
    GridDocumentos->setModel(&Pesquisa().Modelo());
    GridDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridDocumentos->setSelectionMode(QAbstractItemView::SingleSelection);
    GridDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDocumentos->verticalHeader()->hide();
    GridDocumentos->horizontalHeader()->setSectionsClickable(true);
    GridDocumentos->installEventFilter(this);
    LarguraPelosTitulos(GridDocumentos, s("Cliente"));
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    // Keeps Enter in a field from pressing one of these buttons, since the dialog would otherwise
    // treat them as auto-default.
    for (QPushButton* b : {ImgCliente, BtnTodos, BtnSelecionar})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSelecionar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(status);
    lay->addLayout(filtros);
    lay->addWidget(GridDocumentos, 1);
    lay->addLayout(botoes);
    resize(1000, 640);

    // A single date change can arrive more than once, from leaving the field, from the calendar
    // and from Enter in eventFilter. The exit handlers compare with the stored date, so the
    // repeats do nothing.
    connect(EdtDe, &QDateEdit::editingFinished, this, &TFrmPesquisaDocumento::EdtDeExit);
    connect(EdtAte, &QDateEdit::editingFinished, this, &TFrmPesquisaDocumento::EdtAteExit);
    connect(EdtDe->calendarWidget(), &QCalendarWidget::clicked, this, &TFrmPesquisaDocumento::EdtDeExit);
    connect(EdtAte->calendarWidget(), &QCalendarWidget::clicked, this, &TFrmPesquisaDocumento::EdtAteExit);
    connect(CmbMes, &QComboBox::activated, this, &TFrmPesquisaDocumento::CmbMesChange);
    connect(GridDocumentos->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmPesquisaDocumento::GridTitleClick);
    connect(GridDocumentos, &QAbstractItemView::doubleClicked, this, &TFrmPesquisaDocumento::BtnSelecionarClick);
    connect(ImgCliente, &QPushButton::clicked, this, &TFrmPesquisaDocumento::ImgClienteClick);
    connect(BtnTodos, &QPushButton::clicked, this, &TFrmPesquisaDocumento::BtnTodosClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmPesquisaDocumento::BtnSelecionarClick);
    // Shows the search object's initial state; the query itself waits for the first show.
    mostraFiltros();
}

TFrmPesquisaDocumento::~TFrmPesquisaDocumento() = default;

// hoje stays invalid when the server's date can't be read, and the period then starts from this
// computer's date.
void TFrmPesquisaDocumento::IniciaPeriodo()
{
    QDate hoje;
    TentaCadastro(m_p, [&] { hoje = m_p.DataServidor(); });
    Pesquisa().Periodo.Inicia(hoje.isValid() ? hoje : QDate::currentDate());
    mostraFiltros();
}

// The period and first query are set up once; showing the dialog again keeps the filters and list
// as they were.
void TFrmPesquisaDocumento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (m_tipo == TTipoDocumento::OS)
        IniciaPeriodo();
    Filtra();
}

// Copies the search state to the controls. The guard clears m_sincronizando on every way out,
// exceptions included, as a flag left on would make the status and date handlers ignore the user.
void TFrmPesquisaDocumento::mostraFiltros()
{
    const auto fim = qScopeGuard([this] { m_sincronizando = false; });
    m_sincronizando = true;
    for (int i = 0; i < m_caixas.size(); ++i)
        m_caixas[i]->setChecked(Pesquisa().Status.Marcada(i));
    const TPeriodo& p = Pesquisa().Periodo;
    // An invalid date leaves its control as it is. The month follows the start date: 10 March
    // gives Mes() 3 and index 2.
    if (p.De.isValid()) {
        EdtDe->setDate(p.De);
        CmbMes->setCurrentIndex(p.Mes() - 1);
    }
    if (p.Ate.isValid())
        EdtAte->setDate(p.Ate);
}

// The controls are refreshed after the query whatever its outcome, so they show the filters as the
// search object holds them, including any it adjusted itself.
void TFrmPesquisaDocumento::Filtra()
{
    TentaCadastro(m_p, [this] { Pesquisa().Filtra(); });
    mostraFiltros();
    // The key column is hidden again after each query and serves the code, not the user.
    GridDocumentos->hideColumn(Pesquisa().ColunaChave());
    // Makes the first row current, so Enter or the button can select it without a click.
    if (Pesquisa().Linhas() > 0)
        GridDocumentos->setCurrentIndex(Pesquisa().Modelo().index(0, 0));
}

// Status.Marca gets the box and its new state, and Filtra then redraws all the boxes from Status,
// so one click may change others as well.
void TFrmPesquisaDocumento::ChkStatusClick(int caixa, bool bMarcada)
{
    if (m_sincronizando)
        return;
    Pesquisa().Status.Marca(caixa, bMarcada);
    Filtra();
}

// Applies a new start date if MudaDe accepts it. MudaDe gets the message service so that it can
// tell the user about a refusal; the refused date is then replaced by the stored one.
void TFrmPesquisaDocumento::EdtDeExit()
{
    if (m_sincronizando || EdtDe->date() == Pesquisa().Periodo.De)
        return;
    if (Pesquisa().Periodo.MudaDe(EdtDe->date(), m_p.Mensagens()))
        Filtra();
    else
        mostraFiltros(); // the date it had on entry
}

// The same steps for the end date, checked by MudaAte.
void TFrmPesquisaDocumento::EdtAteExit()
{
    if (m_sincronizando || EdtAte->date() == Pesquisa().Periodo.Ate)
        return;
    if (Pesquisa().Periodo.MudaAte(EdtAte->date(), m_p.Mensagens()))
        Filtra();
    else
        mostraFiltros();
}

// Months count from 1 and the combo from 0. Filtra then shows the dates EscolheMes has set.
void TFrmPesquisaDocumento::CmbMesChange(int indice)
{
    Pesquisa().Periodo.EscolheMes(indice + 1);
    Filtra();
}

// The column is identified by its title, not its number, so OrdenaPor depends on the header texts
// of the model. The query runs again only when it returns true.
void TFrmPesquisaDocumento::GridTitleClick(int coluna)
{
    const QString titulo = Pesquisa().Modelo().headerData(coluna, Qt::Horizontal).toString();
    if (Pesquisa().OrdenaPor(titulo))
        Filtra();
}

// A code of 0 or less means no customer was picked, and the current filter stays.
void TFrmPesquisaDocumento::ImgClienteClick()
{
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    if (iCodCli > 0) {
        Pesquisa().iCodCliSel = iCodCli;
        TentaCadastro(m_p, [this] { EdtCliente->setText(Pesquisa().NomeCliente()); });
        Filtra();
    }
}

void TFrmPesquisaDocumento::BtnTodosClick()
{
    // 1 stands for every customer, so this lifts the filter instead of choosing a customer.
    Pesquisa().iCodCliSel = 1;
    EdtCliente->setText(QStringLiteral("TODOS"));
    Filtra();
}

// With no current row, Seleciona gets -1. The dialog closes only when it returns true; otherwise
// the user stays in the list.
void TFrmPesquisaDocumento::BtnSelecionarClick()
{
    const QModelIndex i = GridDocumentos->currentIndex();
    if (Pesquisa().Seleciona(i.isValid() ? i.row() : -1))
        accept();
}

// Watches the two date fields and the list. Focus entering a date field saves its value in sDatAnt
// as text, such as 05/03/2024.
bool TFrmPesquisaDocumento::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (o == EdtDe || o == EdtAte))
        sDatAnt = static_cast<QDateEdit*>(o)->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (enter && o == GridDocumentos) {
            BtnSelecionarClick();
            return true;
        }
        // Enter applies the date at once and moves to the list. Losing the focus may call the exit
        // handler again, but the date then equals the stored one and no second query runs.
        if (enter && (o == EdtDe || o == EdtAte)) {
            if (o == EdtDe)
                EdtDeExit();
            else
                EdtAteExit();
            GridDocumentos->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Fixes the type to orders, which brings in the entry and exit dates and the vehicle box; the rest
// is the shared dialog's.
TFrmPesquisarOS::TFrmPesquisarOS(TDMPrincipal& principal, QWidget* parent)
    : TFrmPesquisaDocumento(principal, TTipoDocumento::OS, parent)
{
    setObjectName(QStringLiteral("FrmPesquisarOS"));
}
