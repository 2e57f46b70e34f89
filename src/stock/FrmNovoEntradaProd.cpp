/*
 * Lists the product entries (purchase documents) that match a filter and shows the lines, payments
 * and notes of the current one. The controls on top are copied by Filtra into the filter of
 * m_logica, whose queries fill the list and the totals; mostraAtual then loads the detail grids
 * and the notes for the current row. Actions take the entry from CodAtual, ask m_logica for a
 * change or open another window through abreJanela, and mostly end by running Filtra and then
 * posiciona, because reloading moves the selection to the first row. Database errors are turned
 * into messages by tenta, which tells its caller whether to go on. Typed notes are pending while
 * m_obsEditada is set, and mostraAtual clears that flag, so they have to be saved before a reload.
 */
#include "stock/FrmNovoEntradaProd.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "finance/AjudaFinanceiro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "stock/FrmDMImpEntradasNf.h"
#include "stock/NovoEntradaProd.h"
#include "stock/PrepNFeEstoque.h"
#include "stock/DefinirXMLEntrada.h"
#include "core/Dinheiro.h"
#include "suppliers/Fornecedores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_JANELA(TFrmNovoEntradaProd);

namespace {

// Money and quantities "#,##0.00", dates "DD/MM/YYYY", numbers right-aligned.
class TModeloGradeEntradas : public TModeloConsulta {
public:
    using TModeloConsulta::TModeloConsulta;
    // Handles the text and the alignment of valid cells; every other role, and an invalid index,
    // goes to the base model unchanged.
    QVariant data(const QModelIndex& item, int role) const override
    {
        if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return TModeloConsulta::data(item, role);
        // EditRole asks the base for the value itself, since the tests and conversions below need
        // a number or a date and not a text already formatted.
        const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
        // The type is taken from the query's field and not from the cell's value, so a column
        // keeps one alignment and one format from top to bottom, null cells included. Only double
        // columns count as numbers; an integer column is shown as it comes, with the default
        // alignment.
        const int tipo = record().field(item.column()).metaType().id();
        const bool numero = tipo == QMetaType::Double;
        if (role == Qt::TextAlignmentRole)
            return numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        if (v.isNull())
            return QString();
        if (numero)
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        // A date with time is cut to its date, so two moments of the same day look alike in the
        // grid.
        if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v;
    }
};

// Common setup of the four grids of the window: whole rows, one at a time, no editing in place.
// setModel also creates the selection model, so connections to selectionModel() have to be made
// after this call.
QTableView* gradeEntradas(QWidget* pai, const char* nome, TModeloConsulta* modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The shown columns by field, in the query's order; every other one hidden.
void titulosEntradas(QTableView* grade, TModeloConsulta* modelo, const QList<QPair<const char*, const char*>>& titulos)
{
    // Hiding everything first leaves the unlisted fields in the model, where Campo still reads
    // them: CM_COD_NF, CM_COD_FOR, CM_CHV_NFE and CM_OBS are used that way. It also means a field
    // newly added to a query stays out of sight until it gets a title.
    for (int i = 0; i < modelo->columnCount(); ++i)
        grade->setColumnHidden(i, true);
    for (const auto& t : titulos) {
        const int c = modelo->Coluna(QString::fromLatin1(t.first));
        // A field the query did not bring is skipped, so the list of titles may name more fields
        // than the query has.
        if (c < 0)
            continue;
        modelo->setHeaderData(c, Qt::Horizontal, s(t.second));
        grade->setColumnHidden(c, false);
    }
}

// Titles of the entries grid, by field. The texts are more than labels: DbGridEntradasTitleClick
// hands the clicked title to OrdenaPeloTitulo, so a title changed here also changes what the
// sorting receives.
const QList<QPair<const char*, const char*>>& titulosListaEntradas()
{
    static const QList<QPair<const char*, const char*>> t{
        {"CM_NR_NF", "Nr."},          {"CM_STA_TUS", "Situação"},    {"CM_DAT_NF", "Data"},
        {"CM_TOT_PROD", "Produtos"},  {"CM_TOT_ICMS_ST", "Sub. Trib."}, {"CM_TOT_FRETE", "Frete"},
        {"CM_TOT_SEGURO", "Seguro"},  {"CM_TOT_OUTROS", "Outros"},    {"CM_TOT_DESCONTO", "Desconto"},
        {"CM_VAL_NF", "Geral"},       {"FORNECEDOR", "Fornecedor"},  {"CM_TEM_NFE", "Tem XML"}};
    return t;
}

} // namespace

// Builds the whole window in code and connects it, but runs no list query: the first Filtra waits
// for showEvent, so that a caller can still set properties such as iCodAbre. Grids and models have
// to exist before the connections near the end.
TFrmNovoEntradaProd::TFrmNovoEntradaProd(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal), m_logica(std::make_unique<TNovoEntradaProd>(principal))
{
    setObjectName(QStringLiteral("FrmNovoEntradaProd"));
    setWindowTitle(s("ENTRADA DE PRODUTOS POR NF, PEDIDO, CUPOM ETC."));

    // ---- "PESQUISAR"
    auto* grpPesquisar = cria<QGroupBox>(this, "GrpPesquisar");
    grpPesquisar->setTitle(QStringLiteral("PESQUISAR"));
    EdtNum = cria<QLineEdit>(grpPesquisar, "EdtNum");
    RdbTem = cria<QRadioButton>(grpPesquisar, "RdbTem");
    RdbTem->setText(QStringLiteral("Tem"));
    // The two radio buttons exclude each other because they share the group box as parent.
    // RdbRazao and RdbFantasia have a box of their own for the same reason; in a common parent the
    // four would form one group.
    RdbTem->setChecked(true);
    RdbComeca = cria<QRadioButton>(grpPesquisar, "RdbComeca");
    RdbComeca->setText(s("Começa com"));
    auto* lp = new QHBoxLayout(grpPesquisar);
    lp->addWidget(new QLabel(s("Nº"), grpPesquisar));
    lp->addWidget(EdtNum, 1);
    lp->addWidget(RdbTem);
    lp->addWidget(RdbComeca);

    // ---- "PERÍODO"
    auto* grpPeriodo = cria<QGroupBox>(this, "GrpPeriodo");
    grpPeriodo->setTitle(s("PERÍODO"));
    CmbMes = cria<QComboBox>(grpPeriodo, "CmbMes");
    CmbMes->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), s("Março"), QStringLiteral("Abril"),
                      QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
                      QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
                      QStringLiteral("Dezembro")});
    EdtDe = cria<TEditData>(grpPeriodo, "EdtDe");
    EdtAte = cria<TEditData>(grpPeriodo, "EdtAte");
    ChkSemFiltro = cria<QCheckBox>(grpPeriodo, "ChkSemFiltro");
    ChkSemFiltro->setText(QStringLiteral("Sem filtro"));
    auto* lper = new QGridLayout(grpPeriodo);
    lper->addWidget(new QLabel(s("Mês"), grpPeriodo), 0, 0);
    lper->addWidget(CmbMes, 0, 1);
    lper->addWidget(ChkSemFiltro, 0, 2, 1, 2);
    lper->addWidget(new QLabel(QStringLiteral("De"), grpPeriodo), 1, 0);
    lper->addWidget(EdtDe, 1, 1);
    lper->addWidget(new QLabel(s("Até"), grpPeriodo), 1, 2);
    lper->addWidget(EdtAte, 1, 3);

    // ---- "FORNECEDOR"
    auto* grpFornecedor = cria<QGroupBox>(this, "GrpFornecedor");
    grpFornecedor->setTitle(QStringLiteral("FORNECEDOR"));
    EdtFornecedor = CriaSomenteLeitura(grpFornecedor, "EdtFornecedor");
    EdtFornecedor->setText(QStringLiteral("TODOS"));
    BtnSelecionar = CriaBotao(grpFornecedor, "BtnSelecionar", QStringLiteral("Selecionar"));
    BtnTodos = CriaBotao(grpFornecedor, "BtnTodos", QStringLiteral("Todos"));
    auto* lf = new QHBoxLayout(grpFornecedor);
    lf->addWidget(EdtFornecedor, 1);
    lf->addWidget(BtnSelecionar);
    lf->addWidget(BtnTodos);

    // ---- "TOTAIS"
    auto* grpTotais = cria<QGroupBox>(this, "GrpTotais");
    grpTotais->setTitle(QStringLiteral("TOTAIS"));
    EdtQtdEntradas = CriaSomenteLeitura(grpTotais, "EdtQtdEntradas");
    EdtValor = CriaSomenteLeitura(grpTotais, "EdtValor", true);
    auto* lt = new QFormLayout(grpTotais);
    lt->addRow(QStringLiteral("Qtde. de Entradas"), EdtQtdEntradas);
    lt->addRow(QStringLiteral("Valor R$"), EdtValor);

    // ---- "ENTRADAS"
    auto* grpEntradas = cria<QGroupBox>(this, "GrpEntradas");
    grpEntradas->setTitle(QStringLiteral("ENTRADAS"));
    QryEntradas = new TModeloGradeEntradas(this);
    QryEntradas->setObjectName(QStringLiteral("QryEntradas"));
    DbGridEntradas = gradeEntradas(grpEntradas, "DbGridEntradas", QryEntradas);
    // Replaces the header before anything is connected to it or any column is hidden, as hidden
    // columns and the sectionClicked signal belong to the header object. A QHeaderView built by
    // hand does not take clicks until setSectionsClickable is on, and sorting by title depends on
    // those clicks.
    DbGridEntradas->setHorizontalHeader(new TCabecalhoGrupos({{4, 7, QStringLiteral("Totais")}}, DbGridEntradas));
    DbGridEntradas->horizontalHeader()->setSectionsClickable(true);
    BtnAlterar = CriaBotao(grpEntradas, "BtnAlterar", QStringLiteral("Alterar"));
    BtnExcluir = CriaBotao(grpEntradas, "BtnExcluir", QStringLiteral("Excluir"));
    BtnNovaEntrada = CriaBotao(grpEntradas, "BtnNovaEntrada", QStringLiteral("Nova Entrada"));
    BtnImportarXML = CriaBotao(grpEntradas, "BtnImportarXML", QStringLiteral("Importar XML (NF-e)"));
    BtnImprimir = CriaBotao(grpEntradas, "BtnImprimir", s("Imprimir seleção"));
    BtnGerarLote = CriaBotao(grpEntradas, "BtnGerarLote", QStringLiteral("Gerar Lote de Etiquetas"));
    BtnPagamento = CriaBotao(grpEntradas, "BtnPagamento", QStringLiteral("Pagamento"));
    auto* grpFornGrade = cria<QGroupBox>(grpEntradas, "GrpFornecedorGrade");
    grpFornGrade->setTitle(QStringLiteral("Fornecedor na grade"));
    RdbRazao = cria<QRadioButton>(grpFornGrade, "RdbRazao");
    RdbRazao->setText(s("Razão Social"));
    RdbRazao->setChecked(true);
    RdbFantasia = cria<QRadioButton>(grpFornGrade, "RdbFantasia");
    RdbFantasia->setText(QStringLiteral("Fantasia"));
    auto* lfg = new QVBoxLayout(grpFornGrade);
    lfg->addWidget(RdbRazao);
    lfg->addWidget(RdbFantasia);
    auto* lbot = new QVBoxLayout;
    for (QPushButton* b : {BtnAlterar, BtnExcluir, BtnNovaEntrada, BtnImportarXML, BtnImprimir, BtnGerarLote, BtnPagamento})
        lbot->addWidget(b);
    lbot->addWidget(grpFornGrade);
    lbot->addStretch(1);
    auto* le = new QHBoxLayout(grpEntradas);
    le->addWidget(DbGridEntradas, 1);
    le->addLayout(lbot);

    // ---- pages
    PageControl = cria<QTabWidget>(this, "PageControl");
    auto* tabProdutos = cria<QWidget>(PageControl, "TabProdutos");
    QryItens = new TModeloGradeEntradas(this);
    QryItens->setObjectName(QStringLiteral("QryItens"));
    DbGridItens = gradeEntradas(tabProdutos, "DbGridItens", QryItens);
    (new QVBoxLayout(tabProdutos))->addWidget(DbGridItens);
    PageControl->addTab(tabProdutos, QStringLiteral("PRODUTOS"));

    auto* tabPagamentos = cria<QWidget>(PageControl, "TabPagamentos");
    QryPgtNf = new TModeloGradeEntradas(this);
    QryPgtNf->setObjectName(QStringLiteral("QryPgtNf"));
    DbGridPgtNf = gradeEntradas(tabPagamentos, "DbGridPgtNf", QryPgtNf);
    QryPgtFornec = new TModeloGradeEntradas(this);
    QryPgtFornec->setObjectName(QStringLiteral("QryPgtFornec"));
    DbGridPgtFornec = gradeEntradas(tabPagamentos, "DbGridPgtFornec", QryPgtFornec);
    BtnAlterarPagamentos = CriaBotao(tabPagamentos, "BtnAlterarPagamentos", QStringLiteral("Alterar Pagamentos"));
    auto* lpg = new QVBoxLayout(tabPagamentos);
    lpg->addWidget(DbGridPgtNf, 1);
    lpg->addWidget(DbGridPgtFornec, 1);
    auto* lpgb = new QHBoxLayout;
    lpgb->addStretch(1);
    lpgb->addWidget(BtnAlterarPagamentos);
    lpg->addLayout(lpgb);
    PageControl->addTab(tabPagamentos, QStringLiteral("PAGAMENTOS"));

    auto* tabObs = cria<QWidget>(PageControl, "TabObs");
    MemoObs = cria<QPlainTextEdit>(tabObs, "MemoObs");
    BtnSalvarObs = CriaBotao(tabObs, "BtnSalvarObs", QStringLiteral("Salvar"));
    // Enabled only while there is a typed note to save; see the textChanged connection below,
    // salvaObsPendente and mostraAtual.
    BtnSalvarObs->setEnabled(false);
    auto* lo = new QVBoxLayout(tabObs);
    lo->addWidget(MemoObs, 1);
    auto* lob = new QHBoxLayout;
    lob->addStretch(1);
    lob->addWidget(BtnSalvarObs);
    lo->addLayout(lob);
    PageControl->addTab(tabObs, s("OBSERVAÇÕES"));

    BtnPrepararNFe = CriaBotao(this, "BtnPrepararNFe", QStringLiteral("Preparar Doc. NF-e (Entrada)"));
    const auto passo = [](const char* texto, int topico) { return AjudaFinanceiro::PassoAPasso(s(texto), topico); };
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        principal, this,
        {{s("Manual passo-a-passo"),
          {passo("Dar entrada em produtos importando um XML", 2), passo("Dar entrada em produtos manualmente", 3),
           passo("Dar entrada em produtos via Cód. Barras da DANFE", 33),
           passo("Definir/Alterar XML de NF-e de entrada manual de produtos", 201),
           passo("Emitir NF-E de Entrada de Produtos", 80),
           passo("Emitir NF-E de Entrada de Produtos referente à devolução de uma venda efetuada com XML", 348),
           passo("Excluir uma Entrada de Produtos", 81),
           passo("Fazer/Lançar parcelamento do pagamento da entrada de produtos", 282),
           passo("Gerar lote de etiquetas", 128), passo("Imprimir/Gerar relatório de entradas de produtos", 127),
           passo("Informar pagamento detalhado de fornecedores", 133),
           passo("Lançar/Editar pagamento ao fornecedor - movimento financeiro de saída", 221),
           passo("Lançar um pagamento para várias entradas de produtos", 267),
           passo("Opção de alterar o valor de venda dos produtos na importação via *.XML", 273)}},
         {QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});

    // ---- menus
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* alterar = PopupMenu1->addMenu(QStringLiteral("Alterar pagamento para"));
    AlterarFinanceiro1 = alterar->addAction(s("Financeiro - Saída"));
    AlterarFinanceiro1->setObjectName(QStringLiteral("AlterarFinanceiro1"));
    AlterarEmAberto1 = alterar->addAction(QStringLiteral("Em Aberto"));
    AlterarEmAberto1->setObjectName(QStringLiteral("AlterarEmAberto1"));
    QMenu* pagar = PopupMenu1->addMenu(QStringLiteral("Pagar essa entrada"));
    PagarDetalhado1 = pagar->addAction(QStringLiteral("Detalhado"));
    PagarDetalhado1->setObjectName(QStringLiteral("PagarDetalhado1"));
    PagarFinanceiro1 = pagar->addAction(s("Financeiro - Saída"));
    PagarFinanceiro1->setObjectName(QStringLiteral("PagarFinanceiro1"));
    MostrarChave1 = PopupMenu1->addAction(QStringLiteral("Mostrar Chave"));
    MostrarChave1->setObjectName(QStringLiteral("MostrarChave1"));
    DefinirXML1 = PopupMenu1->addAction(QStringLiteral("Definir/Alterar XML"));
    DefinirXML1->setObjectName(QStringLiteral("DefinirXML1"));
    PopupPagamento = new QMenu(this);
    PopupPagamento->setObjectName(QStringLiteral("PopupPagamento"));
    // These two actions lead to the same slots as PagarDetalhado1 and PagarFinanceiro1 of the
    // context menu, so both ways of paying go through the same checks.
    QAction* detalhado2 = PopupPagamento->addAction(QStringLiteral("Detalhado"));
    QAction* financeiro2 = PopupPagamento->addAction(s("Financeiro - Saída"));
    // One menu serves both grids. Its actions work on the current row of DbGridEntradas, even when
    // the menu was opened over a payment.
    for (QTableView* g : {DbGridEntradas, DbGridPgtFornec}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scroll area the requested point is relative to the viewport, so it is mapped from
        // there; mapping it from the grid would be off by the height of the header.
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& p) { PopupMenu1->popup(g->viewport()->mapToGlobal(p)); });
    }
    connect(BtnPagamento, &QPushButton::clicked, this,
            [this] { PopupPagamento->popup(BtnPagamento->mapToGlobal(QPoint(0, BtnPagamento->height()))); });

    // ---- layout
    auto* topo = new QGridLayout;
    topo->addWidget(grpPesquisar, 0, 0);
    topo->addWidget(grpFornecedor, 1, 0);
    topo->addWidget(grpPeriodo, 0, 1, 2, 1);
    topo->addWidget(grpTotais, 0, 2, 2, 1);
    topo->setColumnStretch(0, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(BtnPrepararNFe);
    rodape->addStretch(1);
    rodape->addWidget(BtnInstrucoes);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grpEntradas, 3);
    l->addWidget(PageControl, 2);
    l->addLayout(rodape);
    resize(1000, 700);

    // ---- wiring
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnExcluirClick);
    connect(BtnNovaEntrada, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnNovaEntradaClick);
    connect(BtnImportarXML, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnImportarXMLClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnImprimirClick);
    connect(BtnGerarLote, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnGerarLoteClick);
    connect(PagarDetalhado1, &QAction::triggered, this, &TFrmNovoEntradaProd::DetalhadoClick);
    connect(detalhado2, &QAction::triggered, this, &TFrmNovoEntradaProd::DetalhadoClick);
    connect(PagarFinanceiro1, &QAction::triggered, this, &TFrmNovoEntradaProd::FinanceiroSaidaClick);
    connect(financeiro2, &QAction::triggered, this, &TFrmNovoEntradaProd::FinanceiroSaidaClick);
    connect(AlterarFinanceiro1, &QAction::triggered, this, &TFrmNovoEntradaProd::AlterarFinanceiroClick);
    connect(AlterarEmAberto1, &QAction::triggered, this, &TFrmNovoEntradaProd::AlterarEmAbertoClick);
    connect(MostrarChave1, &QAction::triggered, this, &TFrmNovoEntradaProd::MostrarChaveClick);
    connect(DefinirXML1, &QAction::triggered, this, &TFrmNovoEntradaProd::DefinirXMLClick);
    // The file choice is a function held in a member, which DefinirXMLClick calls. An empty result
    // means that the user chose no file.
    EscolheArquivoXML = [this] {
        return QFileDialog::getOpenFileName(this, s("Selecione o XML da NF-e"), QString(), s("Arquivo XML (*.xml)"));
    };
    connect(BtnAlterarPagamentos, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnAlterarPagamentosClick);
    connect(BtnPrepararNFe, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnPrepararNFeClick);
    connect(BtnSalvarObs, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnSalvarObsClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnSelecionarClick);
    connect(BtnTodos, &QPushButton::clicked, this, &TFrmNovoEntradaProd::BtnTodosClick);
    connect(DbGridEntradas, &QTableView::doubleClicked, this, &TFrmNovoEntradaProd::BtnAlterarClick);
    connect(DbGridItens, &QTableView::doubleClicked, this, &TFrmNovoEntradaProd::BtnAlterarClick);
    connect(DbGridItens, &QTableView::clicked, this, &TFrmNovoEntradaProd::DbGridItensClick);
    connect(DbGridPgtNf, &QTableView::clicked, this, &TFrmNovoEntradaProd::DbGridPgtNfClick);
    connect(DbGridPgtFornec, &QTableView::doubleClicked, this, &TFrmNovoEntradaProd::DbGridPgtFornecDblClick);
    connect(DbGridEntradas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFrmNovoEntradaProd::DbGridEntradasTitleClick);
    // currentRowChanged does not fire when the column alone changes, so moving sideways runs no
    // query. Nor is it emitted when a model reset drops the current row, which is why Filtra calls
    // mostraAtual itself.
    connect(DbGridEntradas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraAtual(); });
    // Each setQuery resets the model and its columns, so titles and hidden columns are put back on
    // every reset, whoever caused it.
    connect(QryEntradas, &QAbstractItemModel::modelReset, this, [this] {
        titulosEntradas(DbGridEntradas, QryEntradas, titulosListaEntradas());
    });
    connect(EdtNum, &QLineEdit::returnPressed, this, &TFrmNovoEntradaProd::Filtra);
    for (QRadioButton* r : {RdbTem, RdbComeca})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (EdtNum->text().trimmed().isEmpty())
                EdtNum->setFocus();
            else
                Filtra();
        });
    connect(ChkSemFiltro, &QCheckBox::clicked, this, &TFrmNovoEntradaProd::Filtra);
    for (QRadioButton* r : {RdbRazao, RdbFantasia})
        connect(r, &QRadioButton::clicked, this, [this] {
            const int atual = CodAtual();
            Filtra();
            posiciona(atual);
        });
    // activated comes from the user's choice alone. The setCurrentIndex calls in mudaDe and
    // mudaAte do not emit it, so adjusting the month shown there does not overwrite the dates with
    // a full month.
    connect(CmbMes, qOverload<int>(&QComboBox::activated), this, &TFrmNovoEntradaProd::CmbMesChange);
    connect(EdtDe, &QDateEdit::editingFinished, this, &TFrmNovoEntradaProd::mudaDe);
    connect(EdtAte, &QDateEdit::editingFinished, this, &TFrmNovoEntradaProd::mudaAte);
    connect(MemoObs, &QPlainTextEdit::textChanged, this, [this] {
        if (MemoObs->signalsBlocked())
            return;
        // Text typed while no entry is selected has no record to go to, so it is not marked as
        // pending and the button stays off.
        m_obsEditada = CodAtual() > 0;
        BtnSalvarObs->setEnabled(m_obsEditada);
    });
    EdtDe->installEventFilter(this);
    EdtAte->installEventFilter(this);
    EdtFornecedor->installEventFilter(this);

    // The period of the month of the server's date, up to that date.
    const QDate hoje = principal.DataServidor();
    // With a server date of 15 March, EdtDe becomes 1 March, EdtAte 15 March and the month index
    // 2, as the list of months counts from 0. setDate does not emit editingFinished, so no query
    // runs here.
    EdtAte->setDate(hoje);
    EdtDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbMes->setCurrentIndex(hoje.month() - 1);
}

// Defined here, where NovoEntradaProd.h is included, because destroying the object held by
// m_logica needs its complete type.
TFrmNovoEntradaProd::~TFrmNovoEntradaProd() = default;

// Runs a piece of database work and turns a TErroBanco into an error message. False means the
// message was already shown, so callers just stop and add none of their own. Other exceptions pass
// through.
bool TFrmNovoEntradaProd::tenta(const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
}

// Opens a window by its class name and blocks until it closes, so the lines after a call see what
// was done in it. The keys are property names of that window, as iCodEntrada is a Q_PROPERTY of
// TFrmNovaEntradaProd; a renamed property has to be changed here as text, since the compiler does
// not check it.
int TFrmNovoEntradaProd::abreJanela(const QString& sClasse, const QList<QPair<const char*, QVariant>>& propriedades)
{
    return Janelas::AbreModal(sClasse, m_p, this, propriedades);
}

void TFrmNovoEntradaProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once, for example after being hidden. Maximizing and loading
    // happen the first time only, so the user's filter and selection are kept afterwards.
    if (m_aberta)
        return;
    m_aberta = true;
    m_p.Maximiza(this);
    Filtra();
    // Comes after Filtra because posiciona searches the loaded rows. An entry outside the starting
    // period, which is the current month up to today, is not found, and the first row stays
    // selected.
    if (iCodAbre > 0)
        posiciona(iCodAbre);
}

bool TFrmNovoEntradaProd::eventFilter(QObject* o, QEvent* e)
{
    // Keeps the "De" date as it was before typing began; mudaDe goes back to it when it refuses
    // the new one.
    if ((o == EdtDe || o == EdtAte) && e->type() == QEvent::FocusIn)
        m_datAnt = EdtDe->date();
    if ((o == EdtDe || o == EdtAte) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Returning true also keeps Enter away from the dialog, which would otherwise press
            // its default button.
            DbGridEntradas->setFocus(); // leaving the box runs its check
            return true;
        }
    }
    if (o == EdtFornecedor && e->type() == QEvent::MouseButtonDblClick) {
        BtnSelecionarClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Key of the entry on the current row, or −1 without one. The callers rely on any value ≤ 0
// meaning that no entry is selected.
int TFrmNovoEntradaProd::CodAtual() const
{
    const QModelIndex i = DbGridEntradas->currentIndex();
    const QVariant v = QryEntradas->Campo(i.isValid() ? i.row() : -1, QStringLiteral("CM_COD_NF"));
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// Status as it was when the list was read. Another station may have changed it since, so
// BtnAlterarClick and FinanceiroSaidaClick ask m_logica->Situacao for the stored one before
// deciding.
QString TFrmNovoEntradaProd::StatusAtual() const
{
    const QModelIndex i = DbGridEntradas->currentIndex();
    return QryEntradas->Campo(i.isValid() ? i.row() : -1, QStringLiteral("CM_STA_TUS")).toString();
}

// Copies the controls to the filter, reloads list and totals and selects the first row. To stay on
// an entry, a caller reads CodAtual before this and calls posiciona after it. The notes box is
// refilled as well, so pending text has to be saved earlier with salvaObsPendente.
void TFrmNovoEntradaProd::Filtra()
{
    TFiltroEntradas& f = m_logica->Filtro;
    f.bSemFiltro = ChkSemFiltro->isChecked();
    f.De = EdtDe->date();
    f.Ate = EdtAte->date();
    f.iCodFor = iCodFornec;
    f.sNumero = EdtNum->text();
    f.bComecaCom = RdbComeca->isChecked();
    f.bFantasia = RdbFantasia->isChecked();
    // Recorded before the query, even if it then fails: mudaDe and mudaAte compare with these
    // dates, and leaving a box without changing it must not repeat the query or its error message.
    m_deFiltrado = f.De;
    m_ateFiltrado = f.Ate;
    tenta([this] {
        QryEntradas->setQuery(m_logica->Lista());
        TCentavos valor;
        int qtd = 0;
        // Count and sum come from a query of their own and not from the grid, whose model loads
        // its rows in batches; rowCount would give just those fetched so far.
        m_logica->Totais(valor, qtd);
        EdtQtdEntradas->setText(QString::number(qtd));
        EdtValor->setText(valor.Texto());
    });
    if (QryEntradas->rowCount() > 0)
        DbGridEntradas->setCurrentIndex(QryEntradas->index(0, QryEntradas->Coluna(QStringLiteral("CM_NR_NF"))));
    // Needed for an empty list: no row becomes current then, no signal arrives, and the details of
    // the former entry would stay on screen.
    mostraAtual();
}

// Selects the entry with this key, fetching further rows as needed. If it is not in the filtered
// list, for instance after its supplier was changed, the selection stays where Filtra put it.
void TFrmNovoEntradaProd::posiciona(int iCodNF)
{
    if (iCodNF <= 0)
        return;
    const int coluna = QryEntradas->Coluna(QStringLiteral("CM_NR_NF"));
    for (int i = 0;; ++i) {
        // Reached at the end of the rows loaded so far. If 256 are loaded and the entry is at
        // index 300, i arrives at 256, fetchMore brings the next batch and the search goes on from
        // there. The second test of rowCount ends the loop when the fetch brought nothing, which
        // would otherwise read beyond the last row.
        if (i >= QryEntradas->rowCount()) {
            if (!QryEntradas->canFetchMore())
                return;
            QryEntradas->fetchMore();
            if (i >= QryEntradas->rowCount())
                return;
        }
        if (QryEntradas->Campo(i, QStringLiteral("CM_COD_NF")).toInt() == iCodNF) {
            DbGridEntradas->setCurrentIndex(QryEntradas->index(i, coluna));
            // Called even though a change of row already does it: if the entry is the row that
            // Filtra selected, setCurrentIndex emits no signal.
            mostraAtual();
            return;
        }
    }
}

// Refills the lines, the payments and the notes from the current row. The status picks the
// payments grid: an entry in ContaAPagar shows its financial records in DbGridPgtNf, any other the
// supplier payments in DbGridPgtFornec. BtnAlterarPagamentosClick splits by the same status, so
// the two have to change together.
void TFrmNovoEntradaProd::mostraAtual()
{
    const int cod = CodAtual();
    const bool contaAPagar = StatusAtual() == Codigo(TStatusEntrada::ContaAPagar);
    tenta([&] {
        QryItens->setQuery(m_logica->Itens(cod));
        titulosEntradas(DbGridItens, QryItens,
                        {{"CM_QTD_PEC", "Qtd."}, {"CM_COD_PEC", "Cód. Fabricante"}, {"CM_DES_ITE", "Descrição"},
                         {"CM_TOT_FRETE", "Frete"}, {"CM_TOT_SEGURO", "Seguro"}, {"CM_TOT_OUTROS", "Outros"},
                         {"CM_TOT_ICMS_ST", "Sub. Trib."}, {"CM_TOT_DESC", "Desconto"}, {"CM_VAL_UNI", "Unitário"},
                         {"CM_VAL_TOT", "Total"}, {"CM_CUSTO_UNI", "Custo Unit."}, {"CM_DES_FAB", "Fabricante"}});
        QryPgtNf->setQuery(m_logica->Financeiro(cod));
        titulosEntradas(DbGridPgtNf, QryPgtNf,
                        {{"VENCIMENTO", "Vencimento"}, {"CM_VALOR", "Valor"}, {"DESCRICAO", "Descrição"},
                         {"TIPO", "Tipo"}, {"CM_CATEG_CTA", "Categoria"}, {"CM_NOME_CTA", "Banco/Conta"},
                         {"CM_TIP_ORIG_DEST", "Pagar a: Tipo"}, {"PAGAR_A", "Pagar a: Descrição"}});
        if (contaAPagar) {
            // Emptied so that the hidden grid does not keep the payments of the entry shown
            // before.
            QryPgtFornec->clear();
        } else {
            QryPgtFornec->setQuery(m_logica->PartesPagamento(cod));
            titulosEntradas(DbGridPgtFornec, QryPgtFornec,
                            {{"CM_DATA", "Data"}, {"BOM_PARA", "Bom para"}, {"FORMA", "Forma"}, {"CM_VAL_PGT", "Valor"},
                             {"CM_PAR_CEL", "Parcela"}, {"CM_NUM_ERO", "Número"}, {"CM_BAX_PGT", "Baixa"},
                             {"CM_FLX_CXA", "Fluxo"}, {"CM_NUM_AGC", "Agência"}, {"CM_NOM_BCO", "Banco"},
                             {"CM_NOME_CTA", "Banco/Conta"}});
        }
    });
    DbGridPgtNf->setVisible(contaAPagar);
    DbGridPgtFornec->setVisible(!contaAPagar);
    const QModelIndex i = DbGridEntradas->currentIndex();
    // setPlainText emits textChanged like typing does. Without the block, merely selecting an
    // entry would mark its notes as edited and enable "Salvar".
    MemoObs->blockSignals(true);
    // The text comes from the row of the list and not from a new query, so a saved note shows here
    // only after the list was read again.
    MemoObs->setPlainText(QryEntradas->Campo(i.isValid() ? i.row() : -1, QStringLiteral("CM_OBS")).toString());
    MemoObs->blockSignals(false);
    m_obsEditada = false;
    BtnSalvarObs->setEnabled(false);
}

// Saves the notes if they were edited. True means that nothing is pending any more, which includes
// the case of nothing to save; false comes after the error message, with the text still marked as
// edited so that it can be saved again. The text belongs to the current entry, because mostraAtual
// refills the box at each change of row.
bool TFrmNovoEntradaProd::salvaObsPendente()
{
    if (!m_obsEditada)
        return true;
    const int cod = CodAtual();
    const bool ok = tenta([&] { m_logica->SalvaObs(cod, MemoObs->toPlainText()); });
    if (ok) {
        m_obsEditada = false;
        BtnSalvarObs->setEnabled(false);
    }
    return ok;
}

void TFrmNovoEntradaProd::BtnSalvarObsClick()
{
    const int cod = CodAtual();
    if (salvaObsPendente()) {
        // The list has to be read again, or going to another row and back would show the old note
        // from the model.
        Filtra();
        posiciona(cod);
    }
}

void TFrmNovoEntradaProd::BtnNovaEntradaClick()
{
    // The reload after the window closes refills the notes box, so what was typed is stored first.
    salvaObsPendente();
    // −1 makes the window create the entry. Its key is not brought back here, so the reload ends
    // on the first row and not on the new entry.
    abreJanela(QStringLiteral("TFrmNovaEntradaProd"), {{"iCodEntrada", -1}});
    Filtra();
}

void TFrmNovoEntradaProd::BtnAlterarClick()
{
    const int cod = CodAtual();
    if (cod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma ENTRADA selecionada para ser alterada."), kAviso);
        return;
    }
    // The stored status: a payment made at another station since the list was read counts.
    QString situacao;
    if (!tenta([&] { situacao = m_logica->Situacao(cod); }))
        return;
    // The check comes before the notes are saved and the window opened, so a refused entry is left
    // untouched, its pending text still in the box.
    if (TNovoEntradaProd::Bloqueada(situacao)) {
        m_p.Mensagens().Aviso(s("Não é possível ALTERAR uma entrada com a situação: QUITADA/FATURA. Você deve remover essa "
                                "ENTRADA do pagamento de fornecedor para poder alterar a entrada."),
                              kAviso);
        return;
    }
    salvaObsPendente();
    abreJanela(QStringLiteral("TFrmNovaEntradaProd"), {{"iCodEntrada", cod}});
    Filtra();
    posiciona(cod);
}

void TFrmNovoEntradaProd::DbGridItensClick()
{
    if (m_p.Mensagens().Pergunta(s("Essa grade é apenas para visualização. Para incluir/alterar os ITENS clique em: "
                                   "ALTERAR.\rDeseja alterar agora?"),
                                 kPergunta))
        BtnAlterarClick();
}

void TFrmNovoEntradaProd::DbGridPgtNfClick()
{
    m_p.Mensagens().Aviso(s("Essa grade é apenas para visualização."), kAviso);
}

void TFrmNovoEntradaProd::BtnExcluirClick()
{
    // Stays false when Exclui throws or reports that it deleted nothing; list, selection and typed
    // notes are then left alone. There is no test for a selected entry here: the −1 of CodAtual is
    // passed on to Exclui.
    bool excluiu = false;
    tenta([&] { excluiu = m_logica->Exclui(CodAtual(), StatusAtual()); });
    if (excluiu)
        Filtra();
}

void TFrmNovoEntradaProd::BtnImportarXMLClick()
{
    salvaObsPendente();
    abreJanela(QStringLiteral("TFrmImportarXML"), {});
    Filtra();
}

void TFrmNovoEntradaProd::BtnImprimirClick()
{
    if (QryEntradas->rowCount() == 0) {
        m_p.Mensagens().Informacao(s("Nenhuma ENTRADA na grade para ser impressa."), kInformacao);
        return;
    }
    TFrmDMImpEntradasNf rel(m_p);
    rel.sTotal = EdtValor->text();
    rel.sDataini = Texto::DateToStr(EdtDe->date());
    rel.sDatafim = Texto::DateToStr(EdtAte->date());
    rel.sFornec = EdtFornecedor->text();
    rel.bPeriodo = ChkSemFiltro->isChecked();
    rel.bFornecedor = iCodFornec > 0;
    try {
        // ListaRelatorio gives the report a query of its own, so the printing does not move
        // through the rows of the grid's model. Two kinds of failure end in the same error
        // message: a TErroBanco from the database, and Imprimir returning false with its text in
        // Erro().
        QSqlQuery q = m_logica->ListaRelatorio();
        if (!rel.Imprimir(q, this))
            m_p.Mensagens().Erro(rel.Erro());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmNovoEntradaProd::BtnGerarLoteClick()
{
    abreJanela(QStringLiteral("TFrmImpEtqLote"), {{"iCodEntrada", CodAtual()}});
}

// Opens the supplier payment window for the current entry, from either menu or from
// BtnAlterarPagamentosClick. The tests go from no entry, through the wrong status, to a zero
// value; the first one has to stay first, as the row read further on is valid only when an entry
// is selected.
void TFrmNovoEntradaProd::DetalhadoClick()
{
    const int cod = CodAtual();
    IMensagens& msg = m_p.Mensagens();
    if (cod <= 0) {
        msg.Aviso(s("Nenhuma ENTRADA selecionada para pagamento."), kAviso);
        return;
    }
    if (StatusAtual() == Codigo(TStatusEntrada::ContaAPagar)) {
        msg.Aviso(s("Não é possível pagar uma entrada com a situação: CONTA A PAGAR. Você pode alterar essa situação clicando "
                    "com o botão direito do mouse na grade de ENTRADAS."),
                  kAviso);
        return;
    }
    const int linha = DbGridEntradas->currentIndex().row();
    if (TCentavos::DeColuna(QryEntradas->Campo(linha, QStringLiteral("CM_VAL_NF"))).Zero()) {
        msg.Aviso(s("Entrada com valor zero. Nenhum valor a ser pago."), kAviso);
        return;
    }
    int pgt = -1;
    if (!tenta([&] { pgt = m_logica->PrimeiroPagamento(cod); }))
        return;
    // An existing payment is opened by its key, otherwise the entry's own key is given so that a
    // payment can start from it. For entry 57 already in payment 12, iCodPgt is 12 and sEntradas
    // is empty; without a payment, sEntradas is "57".
    abreJanela(QStringLiteral("TFrmPgtFornec"),
               {{"iCodFor", QryEntradas->Campo(linha, QStringLiteral("CM_COD_FOR")).toInt()},
                {"iCodPgt", pgt},
                {"sEntradas", pgt > 0 ? QString() : QString::number(cod)}});
    Filtra();
    posiciona(cod);
}

void TFrmNovoEntradaProd::FinanceiroSaidaClick()
{
    const int cod = CodAtual();
    IMensagens& msg = m_p.Mensagens();
    if (cod <= 0) {
        msg.Aviso(s("Nenhuma ENTRADA selecionada para alterar a situação."), kAviso);
        return;
    }
    QString situacao;
    // The stored status is checked and not the listed one, since a payment made elsewhere after
    // the list was read has to block this too.
    if (!tenta([&] { situacao = m_logica->Situacao(cod); }))
        return;
    if (TNovoEntradaProd::Bloqueada(situacao)) {
        msg.Aviso(s("Não é possível pagar uma entrada com a situação: QUITADA/FATURADA."), kAviso);
        return;
    }
    const int linha = DbGridEntradas->currentIndex().row();
    abreJanela(QStringLiteral("TFrmLancDespesasProd"),
               {{"iCodEntrada", cod}, {"dEntrada", QryEntradas->Campo(linha, QStringLiteral("CM_VAL_NF")).toDouble()}});
    // Runs however the window was closed, as the result of abreJanela is not looked at. It has to
    // come before Filtra, so that the list shows the resulting status.
    tenta([&] { m_logica->ContaAPagarSeTemDespesas(cod); });
    Filtra();
    posiciona(cod);
}

// Passes the listed status to m_logica, which carries out the change. The reload follows even
// after an error, so the grid ends up showing what is stored. AlterarEmAbertoClick works the same
// way.
void TFrmNovoEntradaProd::AlterarFinanceiroClick()
{
    const int cod = CodAtual();
    tenta([&] { m_logica->ParaContaAPagar(cod, StatusAtual()); });
    Filtra();
    posiciona(cod);
}

void TFrmNovoEntradaProd::AlterarEmAbertoClick()
{
    const int cod = CodAtual();
    tenta([&] { m_logica->ParaEmAberto(cod, StatusAtual()); });
    Filtra();
    posiciona(cod);
}

void TFrmNovoEntradaProd::BtnAlterarPagamentosClick()
{
    const int cod = CodAtual();
    // Outside ContaAPagar the payments are the rows of QryPgtFornec, which mostraAtual loaded, so
    // its row count tells whether there is something to change. For ContaAPagar that model is
    // empty, and the count is asked of the database instead.
    if (StatusAtual() != Codigo(TStatusEntrada::ContaAPagar)) {
        if (cod <= 0 || QryPgtFornec->rowCount() == 0) {
            m_p.Mensagens().Informacao(s("Nenhum pagamento para ser alterado."), kInformacao);
            return;
        }
        DetalhadoClick();
        return;
    }
    int contas = 0;
    if (!tenta([&] { contas = m_logica->ContaCtasAntigas(cod); }))
        return;
    if (contas == 0) {
        m_p.Mensagens().Informacao(s("Nenhuma situação para ser alterada."), kInformacao);
        return;
    }
    abreJanela(QStringLiteral("TFrmLancCtasFornec"), {{"iCodNF", cod}});
    Filtra();
    posiciona(cod);
}

// Opens the payment that was double-clicked, while DetalhadoClick opens the entry's first one.
// They differ when an entry was paid in several payments. No sEntradas is passed, because the
// payment already exists.
void TFrmNovoEntradaProd::DbGridPgtFornecDblClick()
{
    const int cod = CodAtual();
    const QModelIndex i = DbGridPgtFornec->currentIndex();
    if (cod <= 0 || !i.isValid())
        return;
    abreJanela(QStringLiteral("TFrmPgtFornec"),
               {{"iCodFor", QryEntradas->Campo(DbGridEntradas->currentIndex().row(), QStringLiteral("CM_COD_FOR")).toInt()},
                {"iCodPgt", QryPgtFornec->Campo(i.row(), QStringLiteral("CM_COD_PGT_FOR")).toInt()}});
    Filtra();
    posiciona(cod);
}

void TFrmNovoEntradaProd::MostrarChaveClick()
{
    const int cod = CodAtual();
    if (cod <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma ENTRADA na grade para mostrar a CHAVE."), kInformacao);
        return;
    }
    // Trimmed so that a key column holding just blanks counts as having no key.
    const QString chave =
        QryEntradas->Campo(DbGridEntradas->currentIndex().row(), QStringLiteral("CM_CHV_NFE")).toString().trimmed();
    if (chave.isEmpty()) {
        m_p.Mensagens().Informacao(s("A entrada selecionada não possui uma CHAVE."), kInformacao);
        return;
    }
    abreJanela(QStringLiteral("TFrmChaveNf"), {{"sChave", chave}});
}

// Attaches an NF-e XML to an entry already stored. The file has to be read and then accepted by
// LeNFeDaEntrada before the window opens; a failure in either shows the reason from sErro and
// changes nothing.
void TFrmNovoEntradaProd::DefinirXMLClick()
{
    const int cod = CodAtual();
    if (cod <= 0)
        return;
    const QString sArquivo = EscolheArquivoXML ? EscolheArquivoXML() : QString();
    if (sArquivo.isEmpty())
        return;
    QByteArray dados;
    QString sErro;
    if (!TNFeCompra::LeArquivo(sArquivo, dados, sErro)) {
        m_p.Mensagens().Aviso(sErro, kAviso);
        return;
    }
    const QString sXML = QString::fromUtf8(dados);
    // Filled only to learn whether the XML can be read as an NF-e. The window receives the text in
    // sXML and not this object.
    TNFeCompra nfe;
    if (!LeNFeDaEntrada(sXML, nfe, sErro)) {
        m_p.Mensagens().Aviso(sErro, kAviso);
        return;
    }
    // Any other way of closing the window skips both the success message and the reload.
    if (abreJanela(QStringLiteral("TFrmDefinirXMLEntrada"), {{"iCodEntrada", cod}, {"sXML", sXML}}) != QDialog::Accepted)
        return;
    m_p.Mensagens().Informacao(s("XML da entrada definido/alterado com sucesso."), kInformacao);
    Filtra();
    posiciona(cod);
}

void TFrmNovoEntradaProd::BtnPrepararNFeClick()
{
    const int cod = CodAtual();
    if (cod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma ENTRADA selecionada para gerar/acessar a NF-e."), kAviso);
        return;
    }
    PrepNFeEstoque::Prepara(m_p, this, PrepNFeEstoque::TFonte::Entrada, cod);
}

void TFrmNovoEntradaProd::BtnSelecionarClick()
{
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    // No supplier was chosen: the filter in use stays, and no query runs.
    if (!f)
        return;
    // The filter goes by iCodFornec, while the text is what the user sees and what the report
    // prints as supplier. They are set together here and in BtnTodosClick so that they keep
    // matching.
    iCodFornec = f->iCodFor;
    EdtFornecedor->setText(f->sRazaoSocial);
    Filtra();
}

void TFrmNovoEntradaProd::BtnTodosClick()
{
    // −1 stands for all suppliers; BtnImprimirClick likewise treats a code above 0 as a chosen
    // one.
    iCodFornec = -1;
    EdtFornecedor->setText(QStringLiteral("TODOS"));
    Filtra();
}

// Sorting is done by the query, not in the grid, so it covers rows not fetched yet. The column is
// identified by its title because its number also counts the hidden columns.
void TFrmNovoEntradaProd::DbGridEntradasTitleClick(int iColuna)
{
    m_logica->OrdenaPeloTitulo(QryEntradas->headerData(iColuna, Qt::Horizontal).toString());
    Filtra();
}

// Sets the period to the whole chosen month in the year of EdtDe. Index 1 with EdtDe in 2024 gives
// 01/02/2024 to 29/02/2024, daysInMonth taking care of leap years. The setDate calls do not emit
// editingFinished, so the list is queried once, with both dates in place.
void TFrmNovoEntradaProd::CmbMesChange(int iIndice)
{
    const int ano = EdtDe->date().year();
    const QDate de(ano, iIndice + 1, 1);
    EdtDe->setDate(de);
    EdtAte->setDate(QDate(ano, iIndice + 1, de.daysInMonth()));
    Filtra();
}

void TFrmNovoEntradaProd::mudaDe()
{
    // editingFinished also comes when the box is left without a change; comparing with the last
    // filtered date avoids a needless query and the loss of the selected row.
    if (EdtDe->date() == m_deFiltrado)
        return;
    if (EdtDe->date() > EdtAte->date()) {
        m_p.Mensagens().Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), kAviso);
        // A refused date is put back without filtering, so the list still matches the dates shown.
        // m_deFiltrado serves when no earlier date was recorded.
        EdtDe->setDate(m_datAnt.isValid() ? m_datAnt : m_deFiltrado);
        return;
    }
    CmbMes->setCurrentIndex(EdtDe->date().month() - 1);
    Filtra();
}

void TFrmNovoEntradaProd::mudaAte()
{
    if (EdtAte->date() == m_ateFiltrado)
        return;
    if (EdtDe->date() > EdtAte->date()) {
        m_p.Mensagens().Aviso(s("A data de ATÉ não pode ser maior que a data \"DE\"."), kAviso);
        EdtAte->setDate(m_datAnt.isValid() ? m_datAnt : EdtDe->date());
        return;
    }
    // The month shown follows the start of the period, as in mudaDe: 10 March to 5 April shows
    // "Março".
    CmbMes->setCurrentIndex(EdtDe->date().month() - 1);
    Filtra();
}
