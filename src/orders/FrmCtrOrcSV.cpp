/*
 * Lists service budgets by the chosen filters, with their totals and, on request, the products and
 * services of the current one. The controls are the state: Filtro turns them into a TFiltro, and
 * Filtra runs it through Logica for both list and totals, then refreshes the boxes, grid sizes and
 * details. Choosing a row runs mostraDetalhes, and the menu cancels or reopens the current budget
 * before filtering again. Opening a budget closes this window, while CSV and print work from the
 * same list or filter.
 */
#include "orders/FrmCtrOrcSV.h"

#include "core/StatusDocumento.h"
#include "customers/BuscaCliente.h"
#include "database/ErroBanco.h"
#include "orders/FrmDMImpCtrOrc.h"
#include "orders/ManualOs.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/JanelaPrincipal.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"
#include "ui/Cadastro.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrOrcSV);

namespace {

// The budget grid's fields, titles and widths in characters.
struct TColunaCtrOrcSV {
    // The field's name in the list's result; Filtra uses it to find the column.
    const char* campo;
    const char* titulo;
    // Width in average characters, turned into pixels by Filtra with the grid's font.
    int largura;
};
const QList<TColunaCtrOrcSV>& colunasCtrOrcSV()
{
    static const QList<TColunaCtrOrcSV> c{
        {"CM_NOM_CLI", "Cliente", 37},    {"CM_NUM_OS", "Nrº", 5},        {"CM_VEC", "Veículo", 15},
        {"CM_PLC_VEC", "Placa", 10},      {"CM_DAT_ENT", "Entrada", 10},  {"CM_VAL_PCS", "Produtos", 9},
        {"CM_VAL_SVS", "Serviços", 9},    {"DESCONTOS", "Desc.", 7},      {"CM_VAL_TOT", "Total", 9},
        {"CM_OBS_IMP", "Observações", 70}, {"SITUACAO", "Situação", 50}};
    return c;
}

// Decides by field name which columns are money, for both format and alignment. CM_VAL_UNI is no
// column of the budget grid; the product and service grids share this model class.
bool dinheiroCtrOrcSV(const QString& campo)
{
    static const QStringList d{QStringLiteral("CM_VAL_PCS"), QStringLiteral("CM_VAL_SVS"), QStringLiteral("DESCONTOS"),
                               QStringLiteral("CM_VAL_TOT"), QStringLiteral("CM_VAL_UNI")};
    return d.contains(campo);
}

// Money "#,##0.00", dates DD/MM/YYYY, texts trimmed; with bCores, cancelled budgets in red and
// open ones in green on white (the selection keeps its white on blue).
class TModeloCtrOrcSV : public TModeloConsulta {
public:
    TModeloCtrOrcSV(bool bCores, QObject* pai) : TModeloConsulta(pai), m_cores(bCores) {}
    QVariant data(const QModelIndex& item, int role) const override
    {
        if (!item.isValid())
            return TModeloConsulta::data(item, role);
        // The status is read from the row, not from the cell asked for, so a whole line takes the
        // same colours.
        if (m_cores && (role == Qt::ForegroundRole || role == Qt::BackgroundRole)) {
            const QString st = Campo(item.row(), QStringLiteral("CM_STA_TUS")).toString().trimmed();
            const bool cancelada = st == TCtrOrcSV::kCancelada;
            // Any other status keeps the colours of the base model.
            if (!cancelada && st != TCtrOrcSV::kEmAberto)
                return TModeloConsulta::data(item, role);
            if (role == Qt::BackgroundRole)
                return QColor(Qt::white);
            return cancelada ? QColor(Qt::red) : QColor(0x00, 0x80, 0x00);
        }
        // The view asks every cell for many roles: the field's name is looked up only for the two
        // that depend on it.
        if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
            return TModeloConsulta::data(item, role);
        const QString campo = record().fieldName(item.column());
        if (role == Qt::TextAlignmentRole)
            return dinheiroCtrOrcSV(campo) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : TModeloConsulta::data(item, role);
        // The raw value is taken through EditRole, because the formats below need a number or a
        // date rather than display text.
        const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
        // A null stays blank; converted to a number it would show as 0,00.
        if (v.isNull())
            return QString();
        if (dinheiroCtrOrcSV(campo))
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        // A date with time is cut to its day.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (v.typeId() == QMetaType::QString)
            return v.toString().trimmed();
        return v;
    }

private:
    // True for the budget list. The detail models pass false, so they are never asked for a
    // CM_STA_TUS field.
    bool m_cores;
};

// Puts the widgets in a titled row. The layout makes them children of the group box, whichever
// parent they were created with, so hiding the group hides them.
QGroupBox* grupoCtrOrcSV(QWidget* pai, const QString& titulo, const QList<QWidget*>& itens)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 4);
    for (QWidget* w : itens)
        l->addWidget(w);
    return g;
}

QRadioButton* radioCtrOrcSV(QWidget* pai, const char* nome, const QString& texto)
{
    auto* r = cria<QRadioButton>(pai, nome);
    r->setText(texto);
    return r;
}

} // namespace

// Builds the window in an order that matters: criaFiltros creates Periodo and the boxes, then come
// the grids, then criaTotais with the buttons, and the signals are connected last, when every
// control exists. No query for the list runs here; that waits for the first showEvent.
TFrmCtrOrcSV::TFrmCtrOrcSV(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrOrcSV"));
    setWindowTitle(s("CONTROLE DE ORÇAMENTOS DE SERVIÇO"));
    m_p.LigaPrevineFormHide(this);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(4);
    criaFiltros(lay);

    m_modelo = new TModeloCtrOrcSV(true, this);
    m_pecas = new TModeloCtrOrcSV(false, this);
    m_servicos = new TModeloCtrOrcSV(false, this);
    PnlGrades = new QWidget(this);
    PnlGrades->setObjectName(QStringLiteral("PnlGrades"));
    // The three grids are placed by hand and have no layout, so the panel's resize has to be
    // watched in eventFilter.
    PnlGrades->installEventFilter(this);
    DbGridOS = CriaGradeLista(PnlGrades, "DbGridOS", m_modelo);
    QPalette paleta = DbGridOS->palette();
    paleta.setColor(QPalette::Highlight, QColor(Qt::blue));
    paleta.setColor(QPalette::HighlightedText, QColor(Qt::white));
    DbGridOS->setPalette(paleta);
    DbGridOS->horizontalHeader()->setSectionsClickable(true);
    DbGridOS->horizontalHeader()->setStretchLastSection(false);
    // Without this policy customContextMenuRequested would not be raised and the menu would not
    // open.
    DbGridOS->setContextMenuPolicy(Qt::CustomContextMenu);
    DbGridPeca = CriaGradeLista(PnlGrades, "DbGridPeca", m_pecas);
    DbGridSv = CriaGradeLista(PnlGrades, "DbGridSv", m_servicos);
    Periodo->DefineDestinoEnter(DbGridOS);
    lay->addWidget(PnlGrades, 1);

    PopOrc = new QMenu(this);
    PopOrc->setObjectName(QStringLiteral("PopOrc"));
    BtnReaprov = PopOrc->addAction(s("Reabrir"));
    BtnReaprov->setObjectName(QStringLiteral("BtnReaprov"));
    btnCancel = PopOrc->addAction(s("Cancelar"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* base = new QHBoxLayout;
    criaTotais(base);
    lay->addLayout(base);

    resize(1000, 700);
    m_p.Maximiza(this);
    // The two boxes of "GRADES" are the window's lasting state.
    m_p.LigaStorage(this, {{QStringLiteral("ChkPc"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("ChkSv"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")}});

    // clicked answers the user and not setChecked, and comes once for a choice, whereas toggled
    // would also come from the button being turned off and run the query twice.
    for (QRadioButton* r : {RadCad, RadNCad, RadVec, RadPlaca, RadTodas, RadEspera, RadNAprov})
        connect(r, &QRadioButton::clicked, this, &TFrmCtrOrcSV::Filtra);
    for (QCheckBox* c : {chkSemFiltro, ChkPc, ChkSv})
        connect(c, &QCheckBox::clicked, this, &TFrmCtrOrcSV::Filtra);
    connect(EdtVec, &QLineEdit::textEdited, this, &TFrmCtrOrcSV::Filtra);
    // activated comes from a choice by the user, so refilling the combo in CmbboxSituacaoDropDown
    // does not start a query by itself.
    connect(CmbboxSituacao, QOverload<int>::of(&QComboBox::activated), this, [this] { Filtra(); });
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrOrcSV::Filtra);
    connect(ImgPesqCEP, &QToolButton::clicked, this, &TFrmCtrOrcSV::ImgPesqCEPClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmCtrOrcSV::cxButton1Click);
    connect(DbGridOS->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrOrcSV::DbGridOSTitleButtonClick);
    connect(DbGridOS, &QTableView::doubleClicked, this, [this] { DbGridOSDblClick(); });
    // The selection model belongs to the model set on the grid. Giving DbGridOS another model
    // would create a new one and lose this connection; setQuery on the same model keeps it.
    connect(DbGridOS->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraDetalhes(); });
    connect(DbGridOS, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex i = DbGridOS->indexAt(pos);
        // The menu's actions work on the current row, so the row under the mouse must become
        // current first. A click on the empty area keeps the previous one.
        if (i.isValid())
            DbGridOS->setCurrentIndex(i);
        // The position comes in viewport coordinates, so it is the viewport that maps it to the
        // screen.
        if (PopOrcPopup())
            PopOrc->popup(DbGridOS->viewport()->mapToGlobal(pos));
    });
    connect(btnCancel, &QAction::triggered, this, &TFrmCtrOrcSV::btnCancelClick);
    connect(BtnReaprov, &QAction::triggered, this, &TFrmCtrOrcSV::BtnReaprovClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrOrcSV::BtnImprimirClick);
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, &TFrmCtrOrcSV::BtnSalvaEmCSVClick);
}

TFrmCtrOrcSV::~TFrmCtrOrcSV() = default;

// Creates the filter controls with their starting choices: registered customers, search by
// vehicle, every status and every situation. Nothing is connected yet, so setting them here starts
// no query.
void TFrmCtrOrcSV::criaFiltros(QVBoxLayout* lay)
{
    auto* filtros = new QGroupBox(s("FILTROS"), this);
    filtros->setObjectName(QStringLiteral("GrpFiltros"));
    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(4, 2, 4, 4);
    grade->setSpacing(4);

    RadCad = radioCtrOrcSV(this, "RadCad", s("Cadastrados"));
    RadNCad = radioCtrOrcSV(this, "RadNCad", s("Não Cadastrados"));
    RadCad->setChecked(true);
    // Each set of radio buttons gets its own group, so a choice in one set does not clear another.
    auto* origem = new QButtonGroup(this);
    origem->addButton(RadCad);
    origem->addButton(RadNCad);
    grade->addWidget(grupoCtrOrcSV(filtros, s("CLIENTES"), {RadCad, RadNCad}), 0, 0);

    ImgPesqCEP = cria<QToolButton>(this, "ImgPesqCEP");
    ImgPesqCEP->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ImgPesqCEP->setToolTip(s("Pesquisar cliente"));
    EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
    EdtCliente->setMinimumWidth(110);
    cxButton1 = CriaBotao(this, "cxButton1", s("Todos"));
    GrpCliente = grupoCtrOrcSV(filtros, s("CLIENTE"), {ImgPesqCEP, EdtCliente, cxButton1});
    GrpCliente->setObjectName(QStringLiteral("GrpCliente"));
    grade->addWidget(GrpCliente, 0, 1);

    RadVec = radioCtrOrcSV(this, "RadVec", s("Veículo"));
    RadPlaca = radioCtrOrcSV(this, "RadPlaca", s("Placa"));
    RadVec->setChecked(true);
    auto* busca = new QButtonGroup(this);
    busca->addButton(RadVec);
    busca->addButton(RadPlaca);
    EdtVec = cria<QLineEdit>(this, "EdtVec");
    EdtVec->setValidator(new TValidadorMaiusculas(EdtVec));
    EdtVec->setMinimumWidth(100);
    LimitaPelaColuna(EdtVec, m_p.DBAUTO(), QStringLiteral("TAB_CAD_OS"), QStringLiteral("CM_VEC"));
    grade->addWidget(grupoCtrOrcSV(filtros, s("VEÍCULO - PLACA"), {RadVec, RadPlaca, EdtVec}), 0, 2);

    RadTodas = radioCtrOrcSV(this, "RadTodas", s("Todos"));
    RadEspera = radioCtrOrcSV(this, "RadEspera", s("Em Aberto"));
    RadNAprov = radioCtrOrcSV(this, "RadNAprov", s("Cancelados"));
    RadTodas->setChecked(true);
    auto* status = new QButtonGroup(this);
    for (QRadioButton* r : {RadTodas, RadEspera, RadNAprov})
        status->addButton(r);
    grade->addWidget(grupoCtrOrcSV(filtros, s("STATUS"), {RadTodas, RadEspera, RadNAprov}), 1, 0);

    CmbboxSituacao = cria<TComboAoAbrir>(this, "CmbboxSituacao");
    CmbboxSituacao->setMaxVisibleItems(20);
    CmbboxSituacao->setMinimumWidth(130);
    // The situations are read each time the list opens, so the combo holds just "TODAS" until then
    // and shows the current labels afterwards.
    CmbboxSituacao->AoAbrir = [this] { CmbboxSituacaoDropDown(); };
    CmbboxSituacao->addItem(QStringLiteral("TODAS"), 0);
    auto* lblSit = new QLabel(s("Situação:"), this);
    auto* sit = new QWidget(filtros);
    auto* laySit = new QHBoxLayout(sit);
    laySit->setContentsMargins(0, 0, 0, 0);
    laySit->addWidget(lblSit);
    laySit->addWidget(CmbboxSituacao, 1);
    grade->addWidget(sit, 1, 1);

    // Created before chkSemFiltro, which is its child and is added to its own layout, next to the
    // dates.
    Periodo = new TGrupoPeriodo(m_p, filtros, false);
    chkSemFiltro = cria<QCheckBox>(Periodo, "chkSemFiltro");
    chkSemFiltro->setText(s("Sem Filtro"));
    Periodo->layout()->addWidget(chkSemFiltro);
    grade->addWidget(Periodo, 1, 2);

    ChkPc = cria<QCheckBox>(this, "ChkPc");
    ChkPc->setText(s("Produtos"));
    ChkSv = cria<QCheckBox>(this, "ChkSv");
    ChkSv->setText(s("Serviços"));
    grade->addWidget(grupoCtrOrcSV(filtros, s("GRADES"), {ChkPc, ChkSv}), 2, 0);

    auto* legenda = new QWidget(filtros);
    auto* layLeg = new QHBoxLayout(legenda);
    layLeg->setContentsMargins(0, 0, 0, 0);
    layLeg->addWidget(CriaMarcaCor(legenda, Qt::red));
    layLeg->addWidget(new QLabel(QStringLiteral("CANCELADO"), legenda));
    layLeg->addWidget(CriaMarcaCor(legenda, QColor(0x00, 0x80, 0x00)));
    layLeg->addWidget(new QLabel(QStringLiteral("EM ABERTO"), legenda));
    layLeg->addSpacing(20);
    auto* nota = new QLabel(s("Botão direito na grade para CANCELAR/REABRIR o orçamento"), legenda);
    nota->setObjectName(QStringLiteral("LblNota"));
    layLeg->addWidget(nota);
    layLeg->addStretch();
    grade->addWidget(legenda, 2, 1, 1, 2);
    lay->addWidget(filtros);
}

// Builds the bottom row: total boxes, the discount panel and the buttons. Filtra fills the boxes
// and the panel's labels, also while the panel is hidden, so it shows current values as soon as it
// opens.
void TFrmCtrOrcSV::criaTotais(QHBoxLayout* lay)
{
    auto* totais = new QGroupBox(s("TOTAIS"), this);
    auto* grade = new QGridLayout(totais);
    grade->setContentsMargins(4, 2, 4, 4);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(1);
    EdtQtdOs = CriaSomenteLeitura(totais, "EdtQtdOs", true);
    EdtTotpc = CriaSomenteLeitura(totais, "EdtTotpc", true);
    EdtTotServ = CriaSomenteLeitura(totais, "EdtTotServ", true);
    EdtTotpcDes = CriaSomenteLeitura(totais, "EdtTotpcDes", true);
    EdtTotServDes = CriaSomenteLeitura(totais, "EdtTotServDes", true);
    EdtSubTot = CriaSomenteLeitura(totais, "EdtSubTot", true);
    EdtDesc = CriaSomenteLeitura(totais, "EdtDesc", true);
    EdtTotGeral = CriaSomenteLeitura(totais, "EdtTotGeral", true);
    const QList<QPair<QLineEdit*, const char*>> caixas{
        {EdtQtdOs, "Qtde. de Orçamentos"},    {EdtTotpc, "Produtos"},       {EdtTotServ, "Serviços"},
        {EdtTotpcDes, "Produtos c/ desconto"}, {EdtTotServDes, "Serviços c/ desconto"}, {EdtSubTot, "Subtotal"},
        {EdtDesc, "Descontos"},                {EdtTotGeral, "Total"}};
    // Two rows of four, each box under its label.
    int c = 0;
    for (const auto& [edt, rotulo] : caixas) {
        // Each group of four takes two grid rows, label above box. For c = 5, the subtotal, the
        // label goes to row 2, column 1 and the box to row 3, column 1.
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), totais), (c / 4) * 2, c % 4);
        grade->addWidget(edt, (c / 4) * 2 + 1, c % 4);
        ++c;
    }
    ImgLocCli = cria<QToolButton>(totais, "ImgLocCli");
    ImgLocCli->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ImgLocCli->setToolTip(s("Descontos"));
    // Row 3, column 4 is the place right after the box of the general total.
    grade->addWidget(ImgLocCli, 3, 4);
    lay->addWidget(totais, 1);

    PnlDescontos = new QFrame(this);
    PnlDescontos->setObjectName(QStringLiteral("PnlDescontos"));
    PnlDescontos->setFrameShape(QFrame::Box);
    auto* layDes = new QGridLayout(PnlDescontos);
    layDes->setContentsMargins(4, 2, 4, 2);
    layDes->setVerticalSpacing(0);
    auto* fecha = CriaBotao(PnlDescontos, "BtnFechaDescontos", s(" X"));
    layDes->addWidget(new QLabel(s("DESCONTOS  "), PnlDescontos), 0, 0);
    layDes->addWidget(fecha, 0, 2);
    LblDescGeral = cria<QLabel>(PnlDescontos, "LblDescGeral");
    LblDescProdutos = cria<QLabel>(PnlDescontos, "LblDescProdutos");
    LblDescServicos = cria<QLabel>(PnlDescontos, "LblDescServicos");
    int l = 1;
    for (const auto& [lbl, rotulo] : {std::pair{LblDescGeral, "Geral:"}, std::pair{LblDescProdutos, "Produtos:"},
                                      std::pair{LblDescServicos, "Serviços:"}}) {
        layDes->addWidget(new QLabel(QString::fromUtf8(rotulo), PnlDescontos), l, 0);
        layDes->addWidget(new QLabel(QStringLiteral("R$"), PnlDescontos), l, 1);
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layDes->addWidget(lbl, l, 2);
        ++l;
    }
    PnlDescontos->hide();
    lay->addWidget(PnlDescontos);
    connect(ImgLocCli, &QToolButton::clicked, PnlDescontos, &QWidget::show);
    connect(fecha, &QPushButton::clicked, PnlDescontos, &QWidget::hide);

    auto* botoes = new QVBoxLayout;
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnSalvaEmCSV = CriaBotao(this, "BtnSalvaEmCSV", s("Salvar em *.CSV"));
    QList<ManualOs::TEntrada> ajuda{
        {QString(), ManualOs::Topico(s("Consultar/Visualizar/Imprimir relatório de controle de orçamento de serviços"), 263)},
        {QString(),
         {s("Guia de referência"), QStringLiteral("/video-aula/video-aulas.asp?tema=controle-de-orcamentos-de-servico"),
          s("Não foi possível abrir o browser(navegador) para assistir a video aula.")},
         true}};
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnSalvaEmCSV);
    botoes->addWidget(ManualOs::CriaBotao(m_p, this, ajuda));
    lay->addLayout(botoes);
}

// The first showing sets the starting state and runs the first query; later ones keep the filters
// and the list as they were.
void TFrmCtrOrcSV::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    // Must come before Filtra, which reads the start and end dates from Periodo.
    Periodo->Inicia();
    iCodCliSel = 1;
    leCliente();
    Filtra();
}

// Adjusts the grids after the panel changes size and passes the event on, so the panel still
// handles it as usual.
bool TFrmCtrOrcSV::eventFilter(QObject* o, QEvent* e)
{
    if (o == PnlGrades && e->type() == QEvent::Resize)
        ajustaGrades();
    return QDialog::eventFilter(o, e);
}

// Refreshes the customer's name from iCodCliSel. It does not filter, so callers that change the
// customer run Filtra afterwards.
void TFrmCtrOrcSV::leCliente()
{
    try {
        EdtCliente->setText(Logica.NomeCliente(iCodCliSel));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

// Takes a snapshot of the controls without changing them. Filtra and PreparaImpressao both use it,
// which keeps the rules for reading the controls in one place.
TCtrOrcSV::TFiltro TFrmCtrOrcSV::Filtro() const
{
    using T = TCtrOrcSV;
    T::TFiltro f;
    f.origem = RadNCad->isChecked() ? T::TOrigem::NaoCadastrados : T::TOrigem::Cadastrados;
    f.iCodCliSel = iCodCliSel;
    f.status = RadEspera->isChecked() ? T::TStatus::EmAberto : RadNAprov->isChecked() ? T::TStatus::Cancelados : T::TStatus::Todos;
    // Position 0 is "TODAS" and gives 0, no situation filter; any other entry gives the code
    // stored with it.
    f.iCodSituacao = CmbboxSituacao->currentIndex() > 0 ? CmbboxSituacao->currentData().toInt() : 0;
    f.buscaVec = RadPlaca->isChecked() ? T::TBuscaVec::Placa : T::TBuscaVec::Veiculo;
    f.sVec = EdtVec->text().trimmed();
    // The dates are filled in below even when this is set; the flag travels with them for the
    // query to decide.
    f.bSemFiltro = chkSemFiltro->isChecked();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    // The later flag wins, as the sort was always decided.
    f.ordem = bVec ? T::TOrdem::Veiculo : bNumOs ? T::TOrdem::Numero : bEntr ? T::TOrdem::Entrada : bCli ? T::TOrdem::Cliente : T::TOrdem::Entrada;
    return f;
}

// The single way to refresh the window: every filter control, the sort and the menu's actions end
// here. It runs the queries, then sets up the columns, the totals, the current row and the
// details, in that order, since each step needs the one before.
void TFrmCtrOrcSV::Filtra()
{
    if (RadNCad->isChecked()) {
        // Walk-in budgets have no registered customer to choose.
        if (iCodCliSel != 1) {
            iCodCliSel = 1;
            leCliente();
        }
        GrpCliente->hide();
    } else {
        GrpCliente->show();
    }
    // List and totals get the same snapshot, so both are asked for under the same conditions.
    const TCtrOrcSV::TFiltro f = Filtro();
    try {
        m_modelo->setQuery(Logica.AbreLista(f));
        m_totais = Logica.Totais(f);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        // Leaves the boxes and details as they were rather than filling them from a failed read.
        return;
    }
    QList<QPair<const char*, const char*>> campos;
    for (const TColunaCtrOrcSV& c : colunasCtrOrcSV())
        campos.append(qMakePair(c.campo, c.titulo));
    // A new query resets the model, so the shown columns, titles and widths are set again after
    // each one.
    MostraCampos(DbGridOS, campos);
    const int letra = DbGridOS->fontMetrics().averageCharWidth();
    for (const TColunaCtrOrcSV& c : colunasCtrOrcSV()) {
        // A field missing from the result gives a negative column and is skipped.
        const int col = m_modelo->Coluna(QString::fromLatin1(c.campo));
        // The listed width is a minimum: with 7 pixel characters, the customer's 37 become 37 * 7
        // + 8 = 267 pixels, and a column that is already wider stays so.
        if (col >= 0)
            DbGridOS->setColumnWidth(col, qMax(DbGridOS->columnWidth(col), c.largura * letra + 8));
    }
    EdtSubTot->setText(TCtrOrcSV::Valor(m_totais.iSubTotal));
    EdtTotGeral->setText(TCtrOrcSV::Valor(m_totais.iTotal));
    EdtTotpcDes->setText(TCtrOrcSV::Valor(m_totais.PecasComDesconto()));
    EdtTotServDes->setText(TCtrOrcSV::Valor(m_totais.ServicosComDesconto()));
    EdtTotpc->setText(TCtrOrcSV::Valor(m_totais.iPecas));
    EdtTotServ->setText(TCtrOrcSV::Valor(m_totais.iServicos));
    EdtDesc->setText(TCtrOrcSV::Valor(m_totais.Descontos()));
    EdtQtdOs->setText(QString::number(m_totais.iQtd));
    LblDescGeral->setText(TCtrOrcSV::Valor(m_totais.iDesconto));
    LblDescProdutos->setText(TCtrOrcSV::Valor(m_totais.iPecasDes));
    LblDescServicos->setText(TCtrOrcSV::Valor(m_totais.iServicosDes));
    // Makes the first budget current after a reload, so the previously chosen row is not kept. An
    // empty list has no index to select.
    if (m_modelo->rowCount() > 0)
        DbGridOS->setCurrentIndex(m_modelo->index(0, m_modelo->Coluna(QStringLiteral("CM_NOM_CLI"))));
    // The boxes ChkPc and ChkSv also lead to Filtra, so the division of the panel may have changed
    // even when its size has not.
    ajustaGrades();
    // Called directly because an empty list may raise no row change, and the products and services
    // of an earlier budget would stay on screen.
    mostraDetalhes();
}

// Divides the panel among the grids, stacked from the top, with heights from TCtrOrcSV::Alturas.
// If those were 300, 100 and 100, products would start at 300 and services at 400; with products
// hidden, y does not advance and services start at 300.
void TFrmCtrOrcSV::ajustaGrades()
{
    const bool pc = ChkPc->isChecked();
    const bool sv = ChkSv->isChecked();
    const int largura = PnlGrades->width();
    const TCtrOrcSV::TAlturas a = TCtrOrcSV::Alturas(PnlGrades->height(), pc, sv);
    DbGridOS->setGeometry(0, 0, largura, a.iOrcamentos);
    DbGridPeca->setVisible(pc);
    DbGridSv->setVisible(sv);
    int y = a.iOrcamentos;
    if (pc) {
        DbGridPeca->setGeometry(0, y, largura, a.iProdutos);
        y += a.iProdutos;
    }
    if (sv)
        DbGridSv->setGeometry(0, y, largura, a.iServicos);
}

// Loads the lines of the current budget into the grids that are ticked. An unticked grid is
// emptied and its query is not run, which spares a read at each change of row.
void TFrmCtrOrcSV::mostraDetalhes()
{
    const int cod = Orcamento().iCodOS;
    try {
        if (ChkPc->isChecked()) {
            m_pecas->setQuery(Logica.LinhasProdutos(cod));
            // Titles go by position, so this list must follow the order of the columns that
            // LinhasProdutos returns; the services below depend on LinhasServicos in the same way.
            const QStringList t{s("Qtde"), s("Un."), s("Código"), s("Descrição dos PRODUTOS"), s("Valor unit"), s("Total")};
            for (int i = 0; i < t.size(); ++i)
                m_pecas->setHeaderData(i, Qt::Horizontal, t.at(i));
        } else {
            m_pecas->clear();
        }
        if (ChkSv->isChecked()) {
            m_servicos->setQuery(Logica.LinhasServicos(cod));
            const QStringList t{s("Qtde"),       s("Código"),     s("Descrição dos SERVIÇOS"), s("Tipo de serviço"),
                                s("Funcionário"), s("Valor unit"), s("Total")};
            for (int i = 0; i < t.size(); ++i)
                m_servicos->setHeaderData(i, Qt::Horizontal, t.at(i));
        } else {
            m_servicos->clear();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

// Reads the key fields of a budget from the list: the given row, or the current one when iLinha is
// negative. A row out of range returns a default TOrcamento, which callers recognise by an iCodOS
// of 0 or less.
TCtrOrcSV::TOrcamento TFrmCtrOrcSV::Orcamento(int iLinha) const
{
    const int l = iLinha >= 0 ? iLinha : DbGridOS->currentIndex().row();
    TCtrOrcSV::TOrcamento o;
    if (l < 0 || l >= m_modelo->rowCount())
        return o;
    o.iCodOS = m_modelo->Campo(l, QStringLiteral("CM_COD_OS")).toInt();
    o.iNumOS = m_modelo->Campo(l, QStringLiteral("CM_NUM_OS")).toInt();
    o.iCodCli = m_modelo->Campo(l, QStringLiteral("CM_COD_CLI")).toInt();
    o.sTipOrc = m_modelo->Campo(l, QStringLiteral("CM_TIP_ORC")).toString().trimmed();
    o.sStatus = m_modelo->Campo(l, QStringLiteral("CM_STA_TUS")).toString().trimmed();
    return o;
}

// Sorts by the clicked title. The order is found from the title's text, not from the column's
// number, so changing a title in colunasCtrOrcSV also concerns OrdemDoTitulo.
void TFrmCtrOrcSV::DbGridOSTitleButtonClick(int iColuna)
{
    bool filtra = false;
    const TCtrOrcSV::TOrdem ordem = TCtrOrcSV::OrdemDoTitulo(m_modelo->headerData(iColuna, Qt::Horizontal).toString(), filtra);
    // All four flags are written each time, so at most one stays set and Filtro has a single order
    // to pick.
    bCli = ordem == TCtrOrcSV::TOrdem::Cliente;
    bEntr = ordem == TCtrOrcSV::TOrdem::Entrada;
    bNumOs = ordem == TCtrOrcSV::TOrdem::Numero;
    bVec = ordem == TCtrOrcSV::TOrdem::Veiculo;
    // Not each title leads to a new sort; filtra tells whether the list has to be read again.
    if (filtra)
        Filtra();
}

// Prepares the menu for the current budget and tells whether to open it. Exactly one of the two
// actions is enabled: a budget that cannot be cancelled is offered for reopening.
bool TFrmCtrOrcSV::PopOrcPopup()
{
    const TCtrOrcSV::TOrcamento o = Orcamento();
    if (o.iCodOS <= 0)
        return false;
    const bool cancela = TCtrOrcSV::PodeCancelar(o);
    btnCancel->setEnabled(cancela);
    BtnReaprov->setEnabled(!cancela);
    return true;
}

// Takes the budget from the current row, which the right click has set, and leaves the change
// itself to Logica.
void TFrmCtrOrcSV::btnCancelClick()
{
    const TCtrOrcSV::TOrcamento o = Orcamento();
    if (o.iCodOS <= 0)
        return;
    Logica.Cancela(o);
    // Moved here or by another station: the list shows the stored rows.
    Filtra();
}

// The counterpart of btnCancelClick, with the same reload so the row's status and colour come from
// the database.
void TFrmCtrOrcSV::BtnReaprovClick()
{
    const TCtrOrcSV::TOrcamento o = Orcamento();
    if (o.iCodOS <= 0)
        return;
    Logica.Reabre(o);
    Filtra();
}

// Opens the current budget in the window for its kind and closes this list. With a main window
// above, the opening is scheduled there; without one, the budget opens as a modal over the list.
void TFrmCtrOrcSV::DbGridOSDblClick()
{
    const TCtrOrcSV::TOrcamento o = Orcamento();
    if (o.iCodOS <= 0)
        return;
    // "CLI" takes the window for registered customers; any other kind, blank included, takes the
    // walk-in one.
    const bool cliente = o.sTipOrc == QLatin1String("CLI");
    const QString classe = cliente ? QStringLiteral("TFrmNovoSvOrc") : QStringLiteral("TFrmNovoSvOrcAvulso");
    // The budget window may belong to a part of the system not in this program yet.
    if (!Janelas::Existe(classe)) {
        m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
        return;
    }
    IJanelaPrincipal* principal = IJanelaPrincipal::Acima(parentWidget());
    if (!principal) {
        // No main window to open it once the list is gone: over the list, then the list closes.
        Janelas::AbreModal(classe, m_p, this, {{"iCodOS", o.iCodOS}});
        accept();
        return;
    }
    // Scheduled before accept, so the request is already with the main window when this list
    // closes.
    principal->AgendaAbertura(cliente ? IJanelaPrincipal::TDocumento::Orcamento : IJanelaPrincipal::TDocumento::OrcamentoAvulso,
                              o.iCodOS);
    accept();
}

void TFrmCtrOrcSV::ImgPesqCEPClick()
{
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    // 0 or less means no customer was chosen; the filter and the list stay untouched.
    if (iCodCli > 0) {
        iCodCliSel = iCodCli;
        leCliente();
        Filtra();
    }
}

// Drops the chosen customer: back to the starting code, the name read again, and the list filtered
// anew.
void TFrmCtrOrcSV::cxButton1Click()
{
    iCodCliSel = 1;
    leCliente();
    Filtra();
}

void TFrmCtrOrcSV::CmbboxSituacaoDropDown()
{
    // The list opens on "TODAS"; closed without a choice, the grid must not keep the old situation.
    const bool bFiltrada = CmbboxSituacao->currentIndex() > 0;
    CmbboxSituacao->clear();
    // Added before the read, so the combo keeps its neutral entry even when the database fails.
    CmbboxSituacao->addItem(QStringLiteral("TODAS"), 0);
    try {
        for (const auto& [codigo, nome] : Logica.Situacoes())
            CmbboxSituacao->addItem(nome, codigo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    CmbboxSituacao->setCurrentIndex(0);
    // Setting the index in code raises no activated signal, so the list is refreshed here, and
    // just when a situation had been in force.
    if (bFiltrada)
        Filtra();
}

namespace {
// The grid's shown columns, in their order (they come first in the list's statement).
QList<int> visiveisCtrOrcSV()
{
    QList<int> r;
    for (int i = 0; i < TCtrOrcSV::kColunasGrade; ++i)
        r << i;
    return r;
}
} // namespace

void TFrmCtrOrcSV::BtnSalvaEmCSVClick()
{
    SalvaCSV(QString());
}

// Exports the rows now in the grid, without querying again. An empty name uses the form of GeraCSV
// that takes this window; a given name goes straight to that file. The result is passed on to the
// caller.
bool TFrmCtrOrcSV::SalvaCSV(const QString& sArquivo)
{
    // A column filter laid over m_modelo for the duration of the call, so key fields stay out of
    // the file and the grid's model is not changed.
    TColunasVisiveis grade(visiveisCtrOrcSV());
    grade.setSourceModel(m_modelo);
    return sArquivo.isEmpty() ? Texto::GeraCSV(grade, m_p.Mensagens(), this) : Texto::GeraCSV(grade, sArquivo, m_p.Mensagens());
}

// Fills the report object from the window. Returns false, with a notice, when the grid is empty,
// and then leaves imp untouched.
bool TFrmCtrOrcSV::PreparaImpressao(TFrmDMImpCtrOrc& imp)
{
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhuma informação na grade para ser impressa"), kAviso);
        return false;
    }
    const TCtrOrcSV::TFiltro f = Filtro();
    imp.sIni = f.dIni.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sFim = f.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    // Totals are copied as the text on screen, so the paper shows the same formatting and figures
    // as the boxes.
    imp.sQtd = EdtQtdOs->text();
    imp.sPecas = EdtTotpc->text();
    imp.sSv = EdtTotServ->text();
    imp.sPecasDes = EdtTotpcDes->text();
    imp.sSvDes = EdtTotServDes->text();
    imp.sSubtotal = EdtSubTot->text();
    imp.sDesc = EdtDesc->text();
    imp.sGeral = EdtTotGeral->text();
    imp.sCliente = EdtCliente->text();
    // The print names the vehicle or plate the list is filtered by, never "TODOS" over a filtered list.
    imp.sVeiculoPlaca = f.sVec;
    imp.bSemFiltro = f.bSemFiltro;
    imp.bEmAberto = RadEspera->isChecked();
    imp.bCanceladas = RadNAprov->isChecked();
    imp.bTodos = RadTodas->isChecked();
    // The report gets its own list from the same filter instead of sharing the grid's model, whose
    // current row drives the details.
    imp.QryOS = TCtrOrcSV::Lista(f);
    return true;
}

void TFrmCtrOrcSV::BtnImprimirClick()
{
    TFrmDMImpCtrOrc imp(m_p);
    if (!PreparaImpressao(imp))
        return;
    // A false result with no error text ends silently; a message appears just when there is a
    // reason to tell.
    if (!imp.Imprimir(this) && !imp.Erro().isEmpty())
        m_p.Mensagens().Erro(imp.Erro(), QStringLiteral("ERRO"));
}
