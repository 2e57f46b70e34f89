/*
 * Shows the stock list under the chosen filters, with counters and a total, and starts its print,
 * labels, CSV, deletion and zeroing. Filtro gathers the controls and the extra column kept in
 * m_extra; Filtra turns them into m_consulta, opens the model on it and refreshes the counters.
 * The grid sees the model through a proxy that only hides columns, so its rows match the model's
 * but its column numbers may not. m_consulta outlives the load, and the labels, print and
 * grid-wide operations work from it. While m_carregando is set Filtra does nothing, which lets
 * code change several boxes and load once.
 */
#include "statistics/FrmRelatEst.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "products/LoteEtiquetas.h"
#include "statistics/FrmOptionRelatEst.h"
#include "statistics/VerifProd.h"
#include "ui/BotaoAjuda.h"
#include "ui/ModeloConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatEst);

// The list's rows with their colours: red out of stock, black running out, blue normal, green
// above the maximum; money in the system's picture. Read as the grid scrolls: a catalogue of
// 200,000 products shows its first screen at once.
class TModeloRelatEst : public TModeloConsulta {
public:
    using TModeloConsulta::TModeloConsulta;
    // Filtra sets this before the model is opened, because it decides which quantity the row
    // colours are judged by.
    bool bDisponivel = false;
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel == Qt::ForegroundRole) {
            // The tests run from the most urgent down and the first match wins. With a minimum of
            // 2 and a maximum of 10, a stock of 0 is red, 2 is black, 5 is blue and 12 is green.
            // With bDisponivel on, a stock of 5 with 2 available is black, since only the minimum
            // test uses the available quantity. A null quantity or limit reads as 0.
            const QSqlRecord r = record(i.row());
            const double est = r.value(s("CM_QTD_EST")).toDouble();
            const double uso = bDisponivel ? r.value(s("CM_QTD_DSP")).toDouble() : est;
            if (est <= 0)
                return QColor(Qt::red);
            if (r.value(s("CM_MIN_EST")).toDouble() >= uso)
                return QColor(Qt::black);
            if (r.value(s("CM_MAX_EST")).toDouble() >= est)
                return QColor(Qt::blue);
            return QColor(Qt::darkGreen);
        }
        const QVariant v = TModeloConsulta::data(i, papel);
        // The bounds are positions in the query, from the reserved quantity to the sale value, and
        // do not move when the proxy hides a column. A null is passed through, so its cell stays
        // empty and does not show a zero.
        if (papel == Qt::DisplayRole && i.column() >= 10 && i.column() <= 15 && !v.isNull())
            return Texto::FormatFloat(s("#,##0.00"), v.toDouble());
        return v;
    }
};

namespace {

// The grid's part of the listing's columns, EXTRA only while a computed column is active.
class TColunasRelatEst : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    bool bExtra = false;
    // The flag has to change first, because invalidating makes the proxy ask filterAcceptsColumn
    // again.
    void Muda(bool b)
    {
        bExtra = b;
        invalidateColumnsFilter();
    }

protected:
    // Columns from kColunasGrade on never reach the grid, but they can still be read from the
    // source model by field name. The computed column passes only while bExtra is set.
    bool filterAcceptsColumn(int c, const QModelIndex&) const override
    {
        return c < RelatEst::kColunasGrade && (c != RelatEst::kColunaExtra || bExtra);
    }
};

// Returns the same pointer with its own type, so a control can be created, named and assigned in
// one expression. The names matter: storageRelatEst lists controls by them.
template <class W>
W* nomeadoRelatEst(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The controls whose state is kept, each by its object name, so renaming a control means changing
// it here too. Boxes filled from the database are kept by text, because a position could mean
// another entry once the list changes; boxes with fixed items are kept by position.
QList<TDMPrincipal::TItemStorage> storageRelatEst()
{
    QList<TDMPrincipal::TItemStorage> r{{s("CmbSubgrp"), s("tcombobox"), s("Text")},
                                        {s("CmbGrupo"), s("tcombobox"), s("Text")},
                                        {s("CmbFabri"), s("tcombobox"), s("Text")},
                                        {s("CmbboxValor"), s("tcombobox"), s("ItemIndex")},
                                        {s("CmbBoxOrdena"), s("tcombobox"), s("ItemIndex")},
                                        {s("CmbTipo"), s("tcombobox"), s("ItemIndex")}};
    for (const char* n : {"RadAcab", "RadAcima", "RadDisp", "RadFalta", "RadInativos", "RadTodos", "RadSemLocal"})
        r << TDMPrincipal::TItemStorage{s(n), s("tradiobutton"), s("Checked")};
    r << TDMPrincipal::TItemStorage{s("ChkSemEnter"), s("tcheckbox"), s("Checked")};
    return r;
}

// Indexed by the column of the query, not of the grid, and read for the columns below
// kColunasGrade, so it must have an entry for each of them. The empty entry belongs to the
// computed column, whose title Filtra builds from the filter.
const char* const kTitulosRelatEst[] = {
    "Descrição", "Un.", "Cód. Loja", "Cód. Fabricante", "Entradas", "Saídas", "", "Quantidade\nMax", "Quantidade\nMin",
    "Quantidade\nEstoque", "Quantidade\nReserv.", "Valor\nCompra", "Valor\n% Compra", "Valor\nCusto", "Valor\n% Custo",
    "Valor\nVenda", "Fabricante", "Aplicação", "Cód. Montadora", "Cód. Barras", "local", "Grupo", "Subgrupo", "NCM", "CSOSN",
    "CST", "Peso", "Códigos Extra\n1", "Códigos Extra\n2", "Códigos Extra\n3", "Códigos Extra\n4", "Códigos Extra\n5",
    "Códigos Extra\n6", "Cód. Sistema"};

} // namespace

// The order matters: the controls and their lists come first, then the stored state, then the
// connections, and one Filtra at the end. Connecting earlier would start a query for each box
// being set.
TFrmRelatEst::TFrmRelatEst(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmRelatEst"));
    setWindowTitle(s("RELATÓRIO DE PRODUTOS"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QGridLayout(grpFiltro);
    RadTodos = nomeadoRelatEst(new QRadioButton(s("Todos"), grpFiltro), "RadTodos");
    RadDisp = nomeadoRelatEst(new QRadioButton(s("Disponível"), grpFiltro), "RadDisp");
    RadFalta = nomeadoRelatEst(new QRadioButton(s("Em falta"), grpFiltro), "RadFalta");
    RadAcab = nomeadoRelatEst(new QRadioButton(s("Acabando"), grpFiltro), "RadAcab");
    RadAcima = nomeadoRelatEst(new QRadioButton(s("Acima do limite"), grpFiltro), "RadAcima");
    RadInativos = nomeadoRelatEst(new QRadioButton(s("Inativos"), grpFiltro), "RadInativos");
    RadSemLocal = nomeadoRelatEst(new QRadioButton(s("Sem localização"), grpFiltro), "RadSemLocal");
    RadTodos->setChecked(true);
    int i = 0;
    for (QRadioButton* r : {RadTodos, RadDisp, RadFalta, RadAcab, RadAcima, RadInativos, RadSemLocal}) {
        // Four buttons to a row: the seventh, with i = 6, lands in row 1, column 2. The check
        // boxes below therefore start at row 2.
        lf->addWidget(r, i / 4, i % 4);
        ++i;
    }
    ChkDisponivel = nomeadoRelatEst(new QCheckBox(s("Usar informação do campo: QTDE. DISPONÍVEL"), grpFiltro), "ChkDisponivel");
    ChkInativ = nomeadoRelatEst(new QCheckBox(s("Incluir inativos"), grpFiltro), "ChkInativ");
    ChkMinimo = nomeadoRelatEst(new QCheckBox(s("Mostrar apenas produtos com QTDE. MÍNIMA definida maior que zero."), grpFiltro),
                                "ChkMinimo");
    lf->addWidget(ChkDisponivel, 2, 0, 1, 3);
    lf->addWidget(ChkInativ, 2, 3);
    lf->addWidget(ChkMinimo, 3, 0, 1, 4);
    topo->addWidget(grpFiltro);

    auto* grpTot = new QGroupBox(this);
    auto* lt = new QGridLayout(grpTot);
    // Makes a read-only, right-aligned box with its label to the left, at columns c and c + 1, and
    // returns it for the member. Filtra fills these boxes.
    auto caixa = [&](const char* nome, const char* rotulo, int l, int c) {
        auto* e = nomeadoRelatEst(new QLineEdit(grpTot), nome);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        lt->addWidget(new QLabel(s(rotulo), grpTot), l, c);
        lt->addWidget(e, l, c + 1);
        return e;
    };
    EdtQtd = caixa("EdtQtd", "Selecionados:", 0, 0);
    EdtFalta = caixa("EdtFalta", "Em falta:", 1, 0);
    EdtAcab = caixa("EdtAcab", "Acabando:", 2, 0);
    EdtAcima = caixa("EdtAcima", "Acima do limite:", 0, 2);
    EdtInat = caixa("EdtInat", "Inativos:", 1, 2);
    EdtTotal = caixa("EdtTotal", "Valor Total R$", 2, 2);
    EdtTotal->setText(s("0,00"));
    CmbboxValor = nomeadoRelatEst(new QComboBox(grpTot), "CmbboxValor");
    // Filtro casts the position in this box to TBaseValor, so the items must keep the order of
    // that enum.
    CmbboxValor->addItems({s("Valor de venda"), s("Valor de venda 2"), s("Valor de compra"), s("Valor de custo")});
    lt->addWidget(new QLabel(s("Valor do estoque com base"), grpTot), 3, 0, 1, 2);
    lt->addWidget(CmbboxValor, 3, 2, 1, 2);
    topo->addWidget(grpTot);
    lay->addLayout(topo);

    auto* lp = new QGridLayout;
    EdtPesq = nomeadoRelatEst(new QLineEdit(this), "EdtPesq");
    ChkSemEnter = nomeadoRelatEst(new QCheckBox(s("Sem <enter>"), this), "ChkSemEnter");
    ChkLocal = nomeadoRelatEst(new QCheckBox(s("Pesquisar por meio da localização"), this), "ChkLocal");
    CmbTipo = nomeadoRelatEst(new QComboBox(this), "CmbTipo");
    CmbTipo->addItems({s("Inicia com"), s("Tem")});
    CmbBoxOrdena = nomeadoRelatEst(new QComboBox(this), "CmbBoxOrdena");
    CmbBoxOrdena->addItems({s("Descrição"), s("Qtd. Estoque"), s("Qtd. Disp."), s("Entradas"), s("Saidas"), s("Valor compra"),
                            s("Valor venda"), s("Cód. Loja"), s("Cód. Fabricante"), s("Valor Custo"), s("Localização")});
    // Adding items to an empty box selects the first one; this goes back to no selection. Unless a
    // stored position replaces it, Filtro then passes -1 as the order.
    CmbBoxOrdena->setCurrentIndex(-1);
    CmbFabri = nomeadoRelatEst(new QComboBox(this), "CmbFabri");
    CmbGrupo = nomeadoRelatEst(new QComboBox(this), "CmbGrupo");
    CmbSubgrp = nomeadoRelatEst(new QComboBox(this), "CmbSubgrp");
    // These lists are filled before LigaStorage is called, because a stored text needs its entry
    // in the list to be selected.
    CmbFabri->addItems(RelatEst::Fabricantes(m_p));
    CmbGrupo->addItems(RelatEst::Grupos(m_p));
    CmbSubgrp->addItem(RelatEst::kTodos);
    lp->addWidget(new QLabel(s("Pesquisar"), this), 0, 0);
    lp->addWidget(EdtPesq, 0, 1, 1, 3);
    lp->addWidget(ChkSemEnter, 0, 4);
    lp->addWidget(ChkLocal, 0, 5);
    lp->addWidget(new QLabel(s("Tipo do filtro"), this), 1, 0);
    lp->addWidget(CmbTipo, 1, 1);
    lp->addWidget(new QLabel(s("Ordenar por"), this), 1, 2);
    lp->addWidget(CmbBoxOrdena, 1, 3);
    lp->addWidget(new QLabel(s("Fabricante"), this), 2, 0);
    lp->addWidget(CmbFabri, 2, 1);
    lp->addWidget(new QLabel(s("Grupo"), this), 2, 2);
    lp->addWidget(CmbGrupo, 2, 3);
    lp->addWidget(new QLabel(s("SubGrupo"), this), 2, 4);
    lp->addWidget(CmbSubgrp, 2, 5);
    lay->addLayout(lp);

    DbgridProd = nomeadoRelatEst(new QTableView(this), "DbgridProd");
    DbgridProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgridProd->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgridProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgridProd->verticalHeader()->hide();
    DbgridProd->setContextMenuPolicy(Qt::CustomContextMenu);
    m_modelo = new TModeloRelatEst(this);
    auto* colunas = new TColunasRelatEst(this);
    // From here on DbgridProd->model() is the proxy and m_modelo the full query. Filtra and the
    // title click cast the grid's model on that assumption, so another model between the two would
    // break them.
    colunas->setSourceModel(m_modelo);
    DbgridProd->setModel(colunas);
    lay->addWidget(DbgridProd, 1);

    auto* legenda = new QHBoxLayout;
    // The legend repeats the colours chosen in TModeloRelatEst::data, so the two have to be
    // changed together.
    for (auto [cor, texto] : {std::pair{"blue", "Qtde. Normal"}, {"green", "Acima"}, {"red", "Em falta"}, {"black", "Acabando"}}) {
        auto* l = new QLabel(s("<span style='color:%1'>&#9632;</span> %2").arg(s(cor), s(texto)), this);
        legenda->addWidget(l);
    }
    legenda->addStretch();
    BtnCSV = nomeadoRelatEst(new QPushButton(s("Salvar em *.CSV"), this), "BtnCSV");
    BtnEtiquetas = nomeadoRelatEst(new QPushButton(s("Gerar lote de etiquetas"), this), "BtnEtiquetas");
    BtnImprimir = nomeadoRelatEst(new QPushButton(s("Imprimir"), this), "BtnImprimir");
    BtnExcluir = nomeadoRelatEst(new QPushButton(s("Excluir prod. exibidos na grade"), this), "BtnExcluir");
    BtnZerar = nomeadoRelatEst(new QPushButton(s("Zerar quantidades em estoque"), this), "BtnZerar");
    for (QPushButton* b : {BtnExcluir, BtnZerar, BtnCSV, BtnEtiquetas, BtnImprimir}) {
        // Push buttons in a QDialog are auto-default, so Enter in the search box would also press
        // one of them. Here Enter must only run the search, all the more with deletion and zeroing
        // among the buttons.
        b->setAutoDefault(false);
        legenda->addWidget(b);
    }
    legenda->addWidget(CriaBotaoAjuda(m_p, this, {{s("Consultar/Gerar/Imprimir relatório de produtos de estoque"), 310},
                                                   {s("Consultar/Gerar/Imprimir valor total dos produtos em estoque"), 301},
                                                   {s("Gerar/imprimir relatório de produtos em *.CSV (Excel)"), 325},
                                                   {s("Imprimir/Salvar em *.PDF o relatório de produtos"), 168}},
                                         s("Guia de referência")));
    lay->addLayout(legenda);
    resize(1010, 700);

    PopGrade = new QMenu(this);
    QMenu* sub = PopGrade->addMenu(s("Adicionar coluna na grade"));
    sub->addAction(s("Quantidade em estoque na data de"), this, [this] { AdicionaColuna(RelatEst::TExtra::EstoqueEm); });
    sub->addAction(s("Quantidade vendida nos últimos X dias"), this, [this] { AdicionaColuna(RelatEst::TExtra::VendidoDias); });
    sub->addAction(s("Quantidade vendida nos últimos X dias maior que zero"), this,
                   [this] { AdicionaColuna(RelatEst::TExtra::VendidoDiasMaiorZero); });
    sub->addAction(s("Quantidade em estoque no período"), this, [this] { AdicionaColuna(RelatEst::TExtra::EstoquePeriodo); });
    // For a scrolling view the position arrives in viewport coordinates, so it is mapped from the
    // viewport; mapping from the view itself would shift the menu by the header.
    connect(DbgridProd, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopGrade->popup(DbgridProd->viewport()->mapToGlobal(p)); });

    m_carregando = true;
    m_p.LigaStorage(this, storageRelatEst());
    // A stored group brings its subgroups along.
    if (CmbGrupo->currentIndex() < 0)
        CmbGrupo->setCurrentIndex(0);
    if (CmbFabri->currentIndex() < 0)
        CmbFabri->setCurrentIndex(0);
    // The subgroup text is held while the list is rebuilt for the current group. If the group
    // lacks that subgroup, findText gives -1 and the selection goes to 0, the first entry.
    const QString sub0 = CmbSubgrp->currentText();
    CmbSubgrp->clear();
    CmbSubgrp->addItems(CmbGrupo->currentIndex() > 0 ? RelatEst::SubGrupos(m_p, CmbGrupo->currentText()) : QStringList{RelatEst::kTodos});
    CmbSubgrp->setCurrentIndex(std::max(0, int(CmbSubgrp->findText(sub0))));
    m_carregando = false;

    for (QRadioButton* r : {RadTodos, RadDisp, RadFalta, RadAcab, RadAcima, RadInativos, RadSemLocal})
        connect(r, &QRadioButton::toggled, this, [this](bool b) {
            // A change of choice emits toggled twice, once for the button switched off and once
            // for the one switched on. Reacting only to the second gives one load.
            if (b)
                Filtra();
        });
    for (QCheckBox* c : {ChkDisponivel, ChkInativ, ChkMinimo})
        connect(c, &QCheckBox::clicked, this, &TFrmRelatEst::Filtra);
    connect(EdtPesq, &QLineEdit::returnPressed, this, &TFrmRelatEst::Filtra);
    // textEdited is not emitted by setText, so writing the upper-case text back does not re-enter
    // this handler. With ChkSemEnter checked every edit runs a query; otherwise the search waits
    // for Enter.
    connect(EdtPesq, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up != t)
            EdtPesq->setText(up);
        if (ChkSemEnter->isChecked())
            Filtra();
    });
    // currentIndexChanged also fires when code changes the box, so code that sets these boxes
    // without wanting a load has to raise m_carregando first.
    for (QComboBox* c : {CmbTipo, CmbBoxOrdena, CmbFabri, CmbSubgrp, CmbboxValor})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrmRelatEst::Filtra);
    connect(CmbGrupo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        // Clearing and refilling the subgroups changes their index, and each change would call
        // Filtra with a half-built filter. The flag holds those calls back, and the single Filtra
        // below loads with the new group and its first subgroup entry.
        m_carregando = true;
        CmbSubgrp->clear();
        CmbSubgrp->addItems(CmbGrupo->currentIndex() > 0 ? RelatEst::SubGrupos(m_p, CmbGrupo->currentText())
                                                         : QStringList{RelatEst::kTodos});
        m_carregando = false;
        Filtra();
    });
    connect(DbgridProd->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The clicked section is a column of the proxy. While the computed column is hidden, the
        // sections after it are one less than their column in the query, so the number is mapped
        // back before the field name is looked up.
        const int fonte = static_cast<QSortFilterProxyModel*>(DbgridProd->model())->mapToSource(DbgridProd->model()->index(0, c)).column();
        static const QHash<QString, int> ordens{{s("CM_DES_PROD"), 0}, {s("CM_QTD_EST"), 1}, {s("CM_QTD_DSP"), 2},
                                                {s("CM_ENT_EST"), 3},  {s("CM_SAI_EST"), 4}, {s("CM_VAL_CMP"), 5},
                                                {s("CM_VAL_VND"), 6},  {s("CM_COD_AUT"), 7}, {s("CM_COD_FOR"), 8},
                                                {s("CM_VAL_CUST"), 9}};
        // The numbers in the table are positions in CmbBoxOrdena: a click on CM_VAL_VND gives 6,
        // "Valor venda". A field not in the table falls back to 0, the description.
        CmbBoxOrdena->setCurrentIndex(ordens.value(m_modelo->record().fieldName(fonte), 0));
        // Needed for a title whose order is already selected: the index does not change then, and
        // the box sends no signal.
        Filtra();
    });
    // The grid's row number is used directly on m_modelo. That holds because the proxy filters
    // columns only and does not sort.
    connect(DbgridProd, &QTableView::doubleClicked, this, [this](const QModelIndex& ind) { DbgridProdDblClick(ind.row()); });
    // The grid's model is the proxy, so the file gets the columns shown, with the computed one
    // only while it is active.
    connect(BtnCSV, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*DbgridProd->model(), m_p.Mensagens(), this); });
    connect(BtnEtiquetas, &QPushButton::clicked, this, &TFrmRelatEst::BtnEtiquetasClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmRelatEst::BtnImprimirClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmRelatEst::BtnExcluirClick);
    PopZerar = new QMenu(this);
    PopZerar->addAction(s("Todos produtos exibidos na grade abaixo"), this, &TFrmRelatEst::ZerarGradeClick);
    PopZerar->addAction(s("Todos os produtos do estoque"), this, &TFrmRelatEst::ZerarTodosClick);
    connect(BtnZerar, &QPushButton::clicked, this, [this] { PopZerar->popup(QCursor::pos()); });
    Filtra();
}

TFrmRelatEst::~TFrmRelatEst() = default;

RelatEst::TFiltro TFrmRelatEst::Filtro() const
{
    // Starts from m_extra, which holds the computed column with its dates or days; no control
    // shows these, so starting from an empty filter would drop the column at every load.
    RelatEst::TFiltro f = m_extra;
    using RelatEst::TSituacao;
    f.situacao = RadDisp->isChecked()       ? TSituacao::Disponivel
                 : RadFalta->isChecked()    ? TSituacao::Falta
                 : RadAcab->isChecked()     ? TSituacao::Acabando
                 : RadAcima->isChecked()    ? TSituacao::Acima
                 : RadInativos->isChecked() ? TSituacao::Inativos
                 : RadSemLocal->isChecked() ? TSituacao::SemLocal
                                            : TSituacao::Todos;
    f.bDisponivel = ChkDisponivel->isChecked();
    f.bInativos = ChkInativ->isChecked();
    f.bMinimo = ChkMinimo->isChecked();
    f.bPorLocal = ChkLocal->isChecked();
    f.sPesq = EdtPesq->text();
    f.bTem = CmbTipo->currentIndex() > 0;
    f.iOrdem = CmbBoxOrdena->currentIndex();
    // Position 0 and no selection (-1) both mean no restriction, for the maker as for the group
    // and subgroup below.
    f.sFabricante = CmbFabri->currentIndex() <= 0 ? RelatEst::kTodos : CmbFabri->currentText();
    f.sGrupo = CmbGrupo->currentIndex() <= 0 ? RelatEst::kTodos : CmbGrupo->currentText();
    f.sSubGrupo = CmbSubgrp->currentIndex() <= 0 ? RelatEst::kTodos : CmbSubgrp->currentText();
    f.base = RelatEst::TBaseValor(std::max(0, CmbboxValor->currentIndex()));
    return f;
}

// Runs in a fixed order: build the query, bring the maker box in line, open the model, set columns
// and titles, then count. f is a local copy that Consulta may change, and the later steps use the
// changed one.
void TFrmRelatEst::Filtra()
{
    if (m_carregando)
        return;
    RelatEst::TFiltro f = Filtro();
    m_consulta = RelatEst::Consulta(m_p, f);
    // The filter has come back with every maker although the box still names one. The box is set
    // to its first entry under the flag, as its signal would otherwise start a second load inside
    // this one.
    if (f.sFabricante == RelatEst::kTodos && CmbFabri->currentIndex() > 0) {
        m_carregando = true;
        CmbFabri->setCurrentIndex(0);
        m_carregando = false;
    }
    m_modelo->bDisponivel = f.bDisponivel;
    RelatEst::AbreModelo(*m_modelo, m_p, m_consulta);
    auto* colunas = static_cast<TColunasRelatEst*>(DbgridProd->model());
    colunas->Muda(f.extra != RelatEst::TExtra::Nenhuma);
    // The titles are set at each load because the computed column's title depends on the filter;
    // in that title "~" marks a line break.
    for (int c = 0; c < RelatEst::kColunasGrade; ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal,
                                c == RelatEst::kColunaExtra ? RelatEst::TituloExtra(f).replace(QLatin1Char('~'), QLatin1Char('\n'))
                                                            : s(kTitulosRelatEst[c]));
    // The counts come from their own query, since the model holds only the rows fetched so far and
    // cannot give the totals. BtnEtiquetasClick later reads the number back from EdtQtd.
    m_contadores = RelatEst::Contadores(m_p, f);
    EdtFalta->setText(QString::number(m_contadores.iFalta));
    EdtAcima->setText(QString::number(m_contadores.iAcima));
    EdtQtd->setText(QString::number(m_contadores.iQtd));
    EdtAcab->setText(QString::number(m_contadores.iAcab));
    EdtInat->setText(QString::number(m_contadores.iInat));
    EdtTotal->setText(Texto::FormatFloat(s("#,##0.00"), m_contadores.total.Reais()));
}

// Returns the full number of rows. rowCount alone covers just the rows fetched, so the rest are
// read first, which for a long list means reading all of it.
int TFrmRelatEst::Linhas() const
{
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    return m_modelo->rowCount();
}

void TFrmRelatEst::AdicionaColuna(RelatEst::TExtra tipo, const QString& sResposta1, const QString& sResposta2)
{
    IMensagens& msg = m_p.Mensagens();
    // The answers go into a copy. m_extra is replaced only once they have passed the checks, so a
    // wrong date or number of days leaves the present column and its values untouched.
    RelatEst::TFiltro novo = m_extra;
    novo.extra = tipo;
    QString aviso;
    // A null answer means that the question has to be asked; an answer passed by the caller, even
    // an empty one, is used without a dialog.
    auto pergunta = [&](const QString& sResposta, const QString& sTitulo) {
        return sResposta.isNull() ? m_p.DevolveData(sTitulo) : sResposta;
    };
    switch (tipo) {
    case RelatEst::TExtra::Nenhuma:
        return;
    case RelatEst::TExtra::EstoqueEm:
        aviso = RelatEst::LeData(pergunta(sResposta1, s("ESTOQUE EM")), novo.dExtra1);
        break;
    case RelatEst::TExtra::EstoquePeriodo:
        // The first problem stops the chain: the end date is not asked for after a bad start date,
        // and the period is compared only when both dates were read.
        aviso = RelatEst::LeData(pergunta(sResposta1, s("DATA INICIAL")), novo.dExtra1);
        if (aviso.isEmpty())
            aviso = RelatEst::LeData(pergunta(sResposta2, s("DATA FINAL")), novo.dExtra2);
        if (aviso.isEmpty())
            aviso = RelatEst::ConferePeriodo(novo.dExtra1, novo.dExtra2);
        break;
    case RelatEst::TExtra::VendidoDias:
    // Both kinds need the same number of days. What sets them apart is novo.extra, already set
    // above.
    case RelatEst::TExtra::VendidoDiasMaiorZero: {
        QString t = sResposta1;
        if (t.isNull())
            t = QInputDialog::getText(this, s("Informe a quantidade de dias"), s("Informe a quantidade de dias"));
        aviso = RelatEst::LeDias(t, novo.iDias);
        break;
    }
    }
    if (!aviso.isEmpty()) {
        msg.Aviso(aviso, kAviso);
        return;
    }
    m_extra = novo;
    Filtra();
}

void TFrmRelatEst::BtnEtiquetasClick()
{
    bool ok = false;
    // The count is taken from the box that Filtra filled. Exactly 500 goes ahead without a
    // question, 501 asks, and a text that is not a number asks as well.
    const int n = EdtQtd->text().toInt(&ok);
    if ((!ok || n > 500)
        && !m_p.Mensagens().Pergunta(s("Ao gerar um lote de etiquetas para mais de 500 produtos, essa operação pode levar varios "
                                       "minutos. Deseja continuar?"),
                                     kPergunta))
        return;
    // The batch is loaded from the keys of the last query, not from the rows fetched into the
    // grid, and before the window that works on it opens.
    TLoteEtiquetas(m_p).CarregaProdutos(RelatEst::Chaves(m_p, m_consulta));
    Janelas::AbreModal(s("TFrmImpEtqLote"), m_p, this);
}

void TFrmRelatEst::BtnImprimirClick()
{
    // The window gets the filter read now, with the query and the total text of the last load. It
    // may change its copy of the filter, which is why the maker is checked after it closes;
    // setting the box then reloads the list through its signal.
    TFrmOptionRelatEst opcoes(m_p, this);
    opcoes.Origem.filtro = Filtro();
    opcoes.Origem.consulta = m_consulta;
    opcoes.Origem.sTotal = EdtTotal->text();
    opcoes.exec();
    // A maker gone meanwhile sends the list back to every maker.
    if (opcoes.Origem.filtro.sFabricante == RelatEst::kTodos && CmbFabri->currentIndex() > 0)
        CmbFabri->setCurrentIndex(0);
}

void TFrmRelatEst::DbgridProdDblClick(int iLinha)
{
    const QSqlRecord r = m_modelo->record(iLinha);
    if (r.isEmpty())
        return;
    // The code is read from the full model by field name, so it does not matter whether that
    // column is shown. It must be set before accept, since whoever opened the window reads it once
    // exec returns.
    iCodSel = r.value(s("CM_COD_EST")).toInt();
    accept();
}

// Opens the window that does the deletion or the zeroing and returns its result; callers go on
// only with Accepted. bZeraQtd true means zeroing and false deletion. With bGrade false the key
// text stays empty and the operation is not tied to the list.
int TFrmRelatEst::verifica(bool bZeraQtd, bool bGrade)
{
    // The list as it stands now: the keys the listing query gives at this moment.
    const QString sChaves = bGrade ? VerifProd::TextoChaves(RelatEst::Chaves(m_p, m_consulta)) : QString();
    return Janelas::AbreModal(s("TFrmVerifProd"), m_p, this, {{"bZeraQtd", bZeraQtd}, {"bGrade", bGrade}, {"sChaves", sChaves}});
}

void TFrmRelatEst::BtnExcluirClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_p.TemAutorizacao(95))
        return;
    // The second question is asked only after a yes to the first, and a no to either ends here
    // with nothing changed.
    if (!msg.Pergunta(s("Atenção!!! Essa função apagará todos os produtos selecionados na grade abaixo.\nDeseja Continuar?"),
                      s("AVISO IMPORTANTE"))
        || !msg.Pergunta(s("Tem certeza que deseja executar essa função?"), s("AVISO IMPORTANTE")))
        return;
    if (verifica(false, true) != QDialog::Accepted)
        return;
    // The log entry, the message and the reload come only after an accepted window; leaving it any
    // other way returns above and keeps the list as it was.
    m_p.RegistraLOG(s("Apagou produtos"), s("Produtos da grade"));
    msg.Informacao(s("Processo concluído com sucesso."), s("Informação"));
    Filtra();
}

void TFrmRelatEst::ZerarGradeClick()
{
    IMensagens& msg = m_p.Mensagens();
    // The grid's first rows are read when it opens: none means an empty list.
    if (m_modelo->rowCount() == 0) {
        msg.Aviso(s("Nenhum produto selecionado na grade."), kAviso);
        return;
    }
    // verifica runs only after a yes, and the log and message only after it returns Accepted.
    if (msg.Pergunta(s("Essa função lançará ENTRADAS ou SAÍDAS de modo a zerar a quantidade em estoque dos produtos selecionados na "
                       "grade. Deseja continuar?"),
                     kAviso)
        && verifica(true, true) == QDialog::Accepted) {
        RelatEst::GravaLog(m_p, s("Zerou quantidades em estoque(grade);"), s(";Produtos da grade;"));
        msg.Informacao(s("Processo concluído com sucesso."), s("Informação"));
    }
    // Reached after a refusal or a cancelled window too, so the list is reloaded in those cases as
    // well.
    Filtra();
}

void TFrmRelatEst::ZerarTodosClick()
{
    IMensagens& msg = m_p.Mensagens();
    // There is no test for an empty grid here, because this covers the whole stock and not the
    // filtered list: verifica gets bGrade false and no keys.
    if (msg.Pergunta(s("Essa função lançará ENTRADAS ou SAÍDAS de modo a zerar a quantidade em estoque de TODOS os produtos. Deseja "
                       "continuar?"),
                     kAviso)
        && verifica(true, false) == QDialog::Accepted) {
        // The text differs from the one logged for the grid, so the log shows which of the two
        // operations was run.
        RelatEst::GravaLog(m_p, s("Zerou quantidades em estoque;"), s(";Todos produtos;"));
        msg.Informacao(s("Processo concluído com sucesso."), s("Informação"));
    }
    Filtra();
}
