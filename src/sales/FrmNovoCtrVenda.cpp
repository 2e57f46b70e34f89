/*
 * Shows the counter sales that match the filters on screen, with their totals, the invoice behind
 * a sale, and reports to print, save as PDF or e-mail. Filtra is the centre: it reads the widgets
 * through Filtro, lets Logica normalise the result, loads the main grid and the totals, and
 * empties the invoice grids. ExpandeFatura then opens the invoice of a row and sets m_iCodFatura,
 * which ExpandeItens and ExpandePagamentos depend on. The reports build their query from the same
 * filters but take the totals Filtra left behind, so a search has to come first. The customer
 * group, the period and the print and CSV buttons come from TJanelaCtrVenda and are only placed
 * here.
 */
#include "sales/FrmNovoCtrVenda.h"

#include "cash/CtrMovCaixa.h"
#include "core/Mensagens.h"
#include "finance/AjudaFinanceiro.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "customers/FrmDMImpCtrVndCli.h"
#include "database/ErroBanco.h"
#include "online/EnviodeEmail.h"
#include "sales/ImpCtrVnd.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoCtrVenda);

namespace {

// Makes a cell for the invoice grids; bDireita is for money, so that the figures line up on the
// right.
QStandardItem* itemNovoCtrVenda(const QString& texto, bool bDireita = false)
{
    auto* i = new QStandardItem(texto);
    if (bDireita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// A null column gives an empty cell; a date with a time loses the time.
QString dataNovoCtrVenda(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmNovoCtrVenda::TFrmNovoCtrVenda(TDMPrincipal& principal, QWidget* parent) : TJanelaCtrVenda(principal, parent)
{
    setObjectName(QStringLiteral("FrmNovoCtrVenda"));
    setWindowTitle(s("CONTROLE DE VENDAS BALCÃO"));

    auto* filtros = new QGroupBox(s("FILTROS"), this);
    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(4, 2, 4, 4);
    auto* caixas = new QWidget(filtros);
    auto* layCaixas = new QGridLayout(caixas);
    layCaixas->setContentsMargins(0, 0, 0, 0);
    // Each entry ties a member pointer to its object name and caption, so the loop below creates
    // the box and fills the member in one go. The object names matter beyond the looks: the
    // storage list further down uses them.
    const QList<QPair<QCheckBox**, QPair<const char*, const char*>>> boxes{
        {&chkTodos, {"chkTodos", "Todas"}},           {&chkEmAberto, {"chkEmAberto", "Em Aberto"}},
        {&chkCaixa, {"chkCaixa", "No Caixa"}},        {&ChkemCarteira, {"ChkemCarteira", "Em Carteira"}},
        {&chkFaturadas, {"chkFaturadas", "Faturadas"}}, {&chkCanceladas, {"chkCanceladas", "Canceladas"}},
        {&chkQuitada, {"chkQuitada", "Quitadas"}},    {&chkCorrigindo, {"chkCorrigindo", "Corrigindo"}}};
    int n = 0;
    for (const auto& b : boxes) {
        QCheckBox* box = cria<QCheckBox>(caixas, b.second.first);
        box->setText(QString::fromUtf8(b.second.second));
        // All ticked means no status is filtered out until something changes the boxes.
        box->setChecked(true);
        *b.first = box;
        // Four boxes to a row: the eighth, with n = 7, lands on row 1, column 3.
        layCaixas->addWidget(box, n / 4, n % 4);
        ++n;
        // clicked and not toggled, because Filtra and statusClicado tick boxes themselves; with
        // toggled each of those would start another search.
        connect(box, &QCheckBox::clicked, this, [this, box] { statusClicado(box); });
    }
    grade->addWidget(caixas, 0, 0);

    CmbboxSituacao = cria<TComboAoAbrir>(this, "CmbboxSituacao");
    CmbboxSituacao->setMinimumWidth(150);
    // The situations are read when the list is opened, not when the window is built.
    CmbboxSituacao->AoAbrir = [this] { CmbboxSituacaoDropDown(); };
    // Must stay the first entry, as Filtro takes index 0 for no filter by situation.
    CmbboxSituacao->addItem(QStringLiteral("TODAS"), 0);
    auto* sit = new QWidget(filtros);
    auto* laySit = new QHBoxLayout(sit);
    laySit->setContentsMargins(0, 0, 0, 0);
    laySit->addWidget(new QLabel(s("Situação:"), sit));
    laySit->addWidget(CmbboxSituacao, 1);
    grade->addWidget(sit, 1, 0);
    grade->addWidget(GrpCliente, 0, 1);
    grade->addWidget(Periodo, 0, 2, 2, 1);
    ChkPc = cria<QCheckBox>(this, "ChkPc");
    ChkPc->setText(s("Produtos"));
    auto* grades = new QGroupBox(s("GRADES"), filtros);
    (new QHBoxLayout(grades))->addWidget(ChkPc);
    grade->addWidget(grades, 1, 1);

    auto* legenda = new QWidget(this);
    auto* layLeg = new QHBoxLayout(legenda);
    layLeg->setContentsMargins(0, 0, 0, 0);
    // The legend names the statuses as the sales store them, with the two the grid calls otherwise.
    const QList<QPair<QColor, QString>> cores{{QColor(0xFF, 0x80, 0x00), Codigo(TStatusDocumento::Faturada)},
                                              {Qt::red, Codigo(TStatusDocumento::Cancelada)},
                                              {Qt::blue, Codigo(TStatusDocumento::EmAberto)},
                                              {Qt::black, QStringLiteral("NO CAIXA")},
                                              {QColor(0x80, 0x00, 0x80), QStringLiteral("EM CARTEIRA")},
                                              {QColor(0x00, 0x80, 0x00), Codigo(TStatusDocumento::Quitada)},
                                              {Qt::yellow, QStringLiteral("CORRIGINDO")}};
    for (const auto& [cor, texto] : cores) {
        layLeg->addWidget(CriaMarcaCor(legenda, cor));
        layLeg->addWidget(new QLabel(texto, legenda));
    }
    layLeg->addStretch();

    m_modelo = new TModeloCtrVenda(TModeloCtrVenda::TCores::Vendas, this);
    DbGridOS = CriaGradeLista(this, "DbGridOS", m_modelo);
    // The money columns under one title.
    DbGridOS->setHorizontalHeader(new TCabecalhoGrupos({{4, 5, s("Valores")}}, DbGridOS));
    // A header put in by hand does not answer clicks by default, and sorting by a column title
    // depends on them.
    DbGridOS->horizontalHeader()->setSectionsClickable(true);
    DbGridOS->horizontalHeader()->setStretchLastSection(false);
    Periodo->DefineDestinoEnter(DbGridOS);
    // The invoice, its items and its payments are filled by hand, cell by cell, and so use plain
    // item models; the sales and the products come from queries.
    m_fatura = new QStandardItemModel(this);
    m_itens = new QStandardItemModel(this);
    m_pgts = new QStandardItemModel(this);
    m_pecas = new TModeloCtrVenda(TModeloCtrVenda::TCores::Nenhuma, this);
    wwDBGrid2 = CriaGradeLista(this, "wwDBGrid2", m_fatura);
    wwDBGrid1 = CriaGradeLista(this, "wwDBGrid1", m_itens);
    DbGridPgt = CriaGradeLista(this, "DbGridPgt", m_pgts);
    DbGridPeca = CriaGradeLista(this, "DbGridPeca", m_pecas);
    // These grids take no room in the layout until there is something to show in them.
    for (QTableView* g : {wwDBGrid2, wwDBGrid1, DbGridPgt, DbGridPeca})
        g->hide();

    auto* totais = new QGroupBox(s("TOTAIS"), this);
    auto* layTot = new QGridLayout(totais);
    layTot->setContentsMargins(4, 2, 4, 4);
    layTot->setVerticalSpacing(1);
    EdtQtdOs = CriaSomenteLeitura(totais, "EdtQtdOs", true);
    EdtTotpc = CriaSomenteLeitura(totais, "EdtTotpc", true);
    EdtEntregas = CriaSomenteLeitura(totais, "EdtEntregas", true);
    EdtSubTot = CriaSomenteLeitura(totais, "EdtSubTot", true);
    EdtDesc = CriaSomenteLeitura(totais, "EdtDesc", true);
    EdtTotGeral = CriaSomenteLeitura(totais, "EdtTotGeral", true);
    int c = 0;
    for (const auto& [edt, rotulo] : {std::pair{EdtQtdOs, "Qtde. de Vendas"}, std::pair{EdtTotpc, "Produtos"},
                                      std::pair{EdtEntregas, "Entregas"}, std::pair{EdtSubTot, "Subtotal"},
                                      std::pair{EdtDesc, "Descontos"}, std::pair{EdtTotGeral, "Total"}}) {
        layTot->addWidget(new QLabel(QString::fromUtf8(rotulo), totais), 0, c);
        layTot->addWidget(edt, 1, c);
        ++c;
    }

    popImp = new QMenu(this);
    popImp->setObjectName(QStringLiteral("popImp"));
    QAction* normal = popImp->addAction(s("Normal"));
    normal->setObjectName(QStringLiteral("Normal1"));
    QMenu* detalhado = popImp->addMenu(s("Detalhado"));
    detalhado->setObjectName(QStringLiteral("Detalhado1"));
    QAction* imprimir = detalhado->addAction(s("Imprimir"));
    QAction* pdf = detalhado->addAction(s("Salvar em PDF"));
    QAction* mail = detalhado->addAction(s("Enviar por e-mail"));
    connect(normal, &QAction::triggered, this, &TFrmNovoCtrVenda::Normal1Click);
    // The three detailed outputs share GeraRelatorio, which returns a result and takes an optional
    // file name; the lambdas drop both.
    connect(imprimir, &QAction::triggered, this, [this] { GeraRelatorio(TtipoRelatorios::tpImprimir); });
    connect(pdf, &QAction::triggered, this, [this] { GeraRelatorio(TtipoRelatorios::tpGerarPDF); });
    connect(mail, &QAction::triggered, this, [this] { GeraRelatorio(TtipoRelatorios::tpPorMail); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { popImp->popup(QCursor::pos()); });

    auto* base = new QHBoxLayout;
    base->addWidget(totais, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnSalvaEmCSV);
    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"), {AjudaFinanceiro::PassoAPasso(s("Gerar relatório de vendas"), 26)}},
         {QString(),
          {{s("Guia de referência"), QStringLiteral("/video-aula/financeiro/fin-ctrl-vendas.asp"),
            s("Não foi possível abrir o browser(navegador) para assistir a videoaula.")}}}});
    ajuda->setObjectName(QStringLiteral("btnVideoAula"));
    botoes->addWidget(ajuda);
    base->addLayout(botoes);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(filtros);
    lay->addWidget(legenda);
    lay->addWidget(DbGridOS, 4);
    lay->addWidget(wwDBGrid2, 1);
    lay->addWidget(wwDBGrid1, 1);
    lay->addWidget(DbGridPgt, 1);
    lay->addWidget(DbGridPeca, 2);
    lay->addLayout(base);
    resize(1000, 700);
    m_p.Maximiza(this);

    // The names here must match the object names set above.
    m_p.LigaStorage(this, {{QStringLiteral("chkTodos"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkEmAberto"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("ChkemCarteira"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkFaturadas"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkCanceladas"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("chkCaixa"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                           {QStringLiteral("ChkPc"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")}});

    connect(ChkPc, &QCheckBox::clicked, this, [this] { Filtra(); });
    // activated fires for the user's choice alone, so refilling the list by code does not start a
    // search.
    connect(CmbboxSituacao, QOverload<int>::of(&QComboBox::activated), this, [this] { Filtra(); });
    connect(DbGridOS->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmNovoCtrVenda::DbGridOSTitleButtonClick);
    connect(DbGridOS, &QTableView::doubleClicked, this, [this] { DbGridOSDblClick(); });
    // Only a click in the invoice column opens the invoice. The column is looked up by name on
    // each click, so its position in the query does not matter.
    connect(DbGridOS, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == m_modelo->Coluna(QStringLiteral("CM_TIPO")))
            ExpandeFatura(i.row());
    });
    // Columns 0 and 1 hold the "+" cells that ExpandeFatura puts there: the first opens the items,
    // the second the payments.
    connect(wwDBGrid2, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            ExpandeItens();
        else if (i.column() == 1)
            ExpandePagamentos();
    });
}

TFrmNovoCtrVenda::~TFrmNovoCtrVenda() = default;

// The seven status boxes without "Todas", for the loops that tick them all.
QList<QCheckBox*> TFrmNovoCtrVenda::status() const
{
    return {chkEmAberto, chkCaixa, ChkemCarteira, chkFaturadas, chkCanceladas, chkQuitada, chkCorrigindo};
}

// Keeps "Todas" consistent with the other boxes and searches again. With everything ticked, a
// click on "Canceladas" unticks it and "Todas", and the other six stay ticked.
void TFrmNovoCtrVenda::statusClicado(QCheckBox* box)
{
    if (box == chkTodos) {
        // Ticked again: every status with it; unticked: "Todas" alone, the others as they were.
        if (chkTodos->isChecked())
            for (QCheckBox* c : status())
                c->setChecked(true);
    } else if (!box->isChecked()) {
        chkTodos->setChecked(false);
    }
    Filtra();
}

// A snapshot of the filters on screen; it runs no query. The search and both reports start from
// it, so a new filter has to be added here to reach all of them.
TCtrVenda::TFiltro TFrmNovoCtrVenda::Filtro() const
{
    TCtrVenda::TFiltro f;
    f.iCodCliSel = iCodCliSel;
    f.bTodas = chkTodos->isChecked();
    f.bEmAberto = chkEmAberto->isChecked();
    f.bCaixa = chkCaixa->isChecked();
    f.bCarteira = ChkemCarteira->isChecked();
    f.bFaturadas = chkFaturadas->isChecked();
    f.bCanceladas = chkCanceladas->isChecked();
    f.bQuitada = chkQuitada->isChecked();
    f.bCorrigindo = chkCorrigindo->isChecked();
    // Index 0 is "TODAS" and -1 is no selection; both give 0.
    f.iCodSituacao = CmbboxSituacao->currentIndex() > 0 ? CmbboxSituacao->currentData().toInt() : 0;
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    f.ordem = Ordem();
    return f;
}

// Runs the search and brings the whole window in line with it. Called again for each change of a
// filter, it has to leave nothing of the previous result in the invoice grids.
void TFrmNovoCtrVenda::Filtra()
{
    TCtrVenda::TFiltro f = Filtro();
    // True means the filter was adjusted. The adjustment is written back to the boxes and the
    // filter read again from them, so the screen shows what is searched for.
    if (Logica.Normaliza(f)) {
        chkTodos->setChecked(f.bTodas);
        // These three flags together are taken as the sign of a filter with every status in it.
        // setChecked emits no clicked, so Filtra is not called again from here.
        if (f.bTodas && f.bEmAberto && f.bCorrigindo)
            for (QCheckBox* c : status())
                c->setChecked(true);
        f = Filtro();
    }
    TCtrVenda::TTotais t;
    try {
        m_modelo->setQuery(Logica.AbreLista(f));
        t = Logica.Totais(f);
    } catch (const TErroBanco& e) {
        // Leaving here keeps the totals boxes and dTotGeral as the last successful search filled
        // them.
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // The money entries, the fifth to the ninth, are the ones the constructor groups under
    // "Valores" with {4, 5}. Adding or moving a column before or among them means changing that
    // pair too.
    mostraColunas({{"CM_TIPO", "Fatura"},
                   {"CM_NOM_CLI", "Cliente"},
                   {"CM_NUM_ORC", "Nº"},
                   {"DATAVND", "Data"},
                   {"PRODUTOS", "Produtos"},
                   {"CM_VAL_ENTREGA", "Entrega"},
                   {"SUBTOTAL", "Subtotal"},
                   {"CM_VAL_DES", "Desconto"},
                   {"CM_VAL_TOT", "Total"},
                   {"VENDEDOR", "Vendedor"},
                   {"SITUACAO", "Situação"},
                   {"CM_OBS_VND", "Observação impressão"}});
    EdtQtdOs->setText(QString::number(t.iQtd));
    EdtTotpc->setText(TCtrVenda::Valor(t.Produtos()));
    EdtEntregas->setText(TCtrVenda::Valor(t.iEntrega));
    EdtSubTot->setText(TCtrVenda::Valor(t.iSubTotal));
    EdtDesc->setText(TCtrVenda::Valor(t.iDesconto));
    EdtTotGeral->setText(TCtrVenda::Valor(t.iTotal));
    // Kept as a value besides the text box, because the detailed report takes the total as an
    // amount.
    dTotGeral = t.iTotal;
    // An open invoice belonged to a row of the previous list. With m_iCodFatura at -1,
    // ExpandeItens and ExpandePagamentos do nothing until a new one is opened.
    m_fatura->clear();
    m_itens->clear();
    m_pgts->clear();
    m_iCodFatura = -1;
    for (QTableView* g : {wwDBGrid2, wwDBGrid1, DbGridPgt})
        g->hide();
    if (m_modelo->rowCount() > 0)
        DbGridOS->setCurrentIndex(m_modelo->index(0, m_modelo->Coluna(QStringLiteral("CM_NOM_CLI"))));
    // Called outright as well, since an empty list brings no change of row to trigger it and the
    // products of the former sale would stay on screen.
    mostraProdutos();
    // Filtra runs many times over the life of the window; Qt::UniqueConnection keeps a second
    // connection from being added on each run.
    connect(DbGridOS->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmNovoCtrVenda::mostraProdutos,
            Qt::UniqueConnection);
}

// Shows the products of the current sale through the routine of the base class, which gets this
// window's box, grid, model and captions.
void TFrmNovoCtrVenda::mostraProdutos()
{
    mostraProdutosEm(ChkPc, DbGridPeca, m_pecas, {s("Qtde."), s("Un."), s("Descrição dos PRODUTOS"), s("Valor unit."), s("Total")});
}

void TFrmNovoCtrVenda::CmbboxSituacaoDropDown()
{
    preencheSituacoes(CmbboxSituacao, false);
}

// Opens the invoice of the sale on row iLinha. Returns true only when it is on screen; a row
// without a sale, a sale without an invoice and a database error all give false.
bool TFrmNovoCtrVenda::ExpandeFatura(int iLinha)
{
    const int cod = CodVenda(iLinha);
    if (cod <= 0)
        return false;
    int fatura = -1;
    try {
        // Left before anything is cleared, so a click on a sale without an invoice changes nothing
        // on screen.
        if (!Logica.FaturaDaVenda(cod, fatura))
            return false;
        m_fatura->clear();
        m_itens->clear();
        m_pgts->clear();
        // Items and payments on show belong to the invoice opened before, and the user has to open
        // them again for the new one.
        wwDBGrid1->hide();
        DbGridPgt->hide();
        // clear() on the model removed the headers along with the rows, so they are set on every
        // call.
        m_fatura->setHorizontalHeaderLabels({s("Ítens"), s("Pagtos."), s("Nº Fatura"), s("Data"), s("Total R$"), s("Cliente")});
        TCtrMovCaixa mov(m_p);
        // The first two cells of each row are the "+" marks that the click handler in the
        // constructor recognises by column, so they must stay in positions 0 and 1.
        for (const TFaturaMovCaixa& ft : mov.Fatura(fatura))
            m_fatura->appendRow({itemNovoCtrVenda(QStringLiteral("+")), itemNovoCtrVenda(QStringLiteral("+")),
                                 itemNovoCtrVenda(ft.vNumero.toString()), itemNovoCtrVenda(ft.dData.toString(QStringLiteral("dd/MM/yyyy"))),
                                 itemNovoCtrVenda(ft.iTotal.Texto(), true), itemNovoCtrVenda(ft.sNomeCli)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // Set only after the reading went through, since the two expansions below trust it to be the
    // invoice on show.
    m_iCodFatura = fatura;
    wwDBGrid2->show();
    return true;
}

// Lists the items of the invoice ExpandeFatura opened; without one it does nothing. A second click
// reads them again.
void TFrmNovoCtrVenda::ExpandeItens()
{
    if (m_iCodFatura <= 0)
        return;
    try {
        m_itens->clear();
        m_itens->setHorizontalHeaderLabels({s("Tipo"), s("Informações"), s("Valor")});
        TCtrMovCaixa mov(m_p);
        // The additional information is cut to 150 characters to keep the column within reason.
        for (const TItemFaturaMovCaixa& it : mov.ItensFatura(m_iCodFatura))
            m_itens->appendRow({itemNovoCtrVenda(it.sTipoDoc), itemNovoCtrVenda(it.sInfoAdicional.left(150)),
                                itemNovoCtrVenda(it.iValor.Texto(), true)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // Shown last, so a failed read does not bring up an empty grid.
    wwDBGrid1->show();
}

// Lists the payments of the open invoice, under the same conditions as ExpandeItens.
void TFrmNovoCtrVenda::ExpandePagamentos()
{
    if (m_iCodFatura <= 0)
        return;
    try {
        m_pgts->clear();
        // Eight captions for columns 0 to 7 of the query, in the same order; the cells below are
        // built by position, so the three have to change together.
        m_pgts->setHorizontalHeaderLabels({s("Forma"), s("Pagamento"), s("Bom Para"), s("Lembrete"), s("Valor"), s("Parcela"), s("Baixa"),
                                           s("Fluxo")});
        QSqlQuery q = Logica.PagamentosFatura(m_iCodFatura);
        // Turns an S/N column into a tick. Only "S" after trimming ticks it: "S " does, while "N",
        // an empty text and null do not.
        const auto marca = [](const QVariant& v) {
            auto* i = new QStandardItem;
            i->setCheckable(true);
            i->setEditable(false);
            i->setCheckState(v.toString().trimmed() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
            return i;
        };
        while (q.next())
            m_pgts->appendRow({itemNovoCtrVenda(TCtrVenda::TipoPagamento(q.value(0).toString())),
                               itemNovoCtrVenda(dataNovoCtrVenda(q.value(1))), itemNovoCtrVenda(dataNovoCtrVenda(q.value(2))),
                               itemNovoCtrVenda(dataNovoCtrVenda(q.value(3))),
                               itemNovoCtrVenda(TCentavos::DeColuna(q.value(4)).Texto(), true),
                               itemNovoCtrVenda(q.value(5).toString().trimmed()), marca(q.value(6)), marca(q.value(7))});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    DbGridPgt->show();
}

// Opens the sale of the current row in the counter sale window. The message is for a user whose
// rights do not include it.
void TFrmNovoCtrVenda::DbGridOSDblClick()
{
    abreDocumento(QStringLiteral("TFrmNovoVenda"), QStringLiteral("BtnBalcao"), s("USUÁRIO logado não possui acesso a Venda Balcão."));
}

// Fills the report of the list from the screen. Returns false, after a notice, when the grid is
// empty, and the caller must then not print.
bool TFrmNovoCtrVenda::PreparaImpressao(TFrmDMImpCtrVnd& imp)
{
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhuma informação na grade para ser impressa"), kAviso);
        return false;
    }
    const TCtrVenda::TFiltro f = Filtro();
    // Gives the SQL text and its values without running them; the report needs both, as the values
    // belong to the placeholders of that same text.
    const TCtrVenda::TConsulta c = TCtrVenda::Lista(f);
    imp.bOrcamento = false;
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.sIni = f.dIni.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sFim = f.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    // The totals go as the text already on screen, so the paper shows the same figures and nothing
    // is added up twice.
    imp.sQtd = EdtQtdOs->text();
    imp.sPecas = EdtTotpc->text();
    imp.sEntregas = EdtEntregas->text();
    imp.sSubtotal = EdtSubTot->text();
    imp.sDesc = EdtDesc->text();
    imp.sGeral = EdtTotGeral->text();
    imp.sSituacao = CmbboxSituacao->currentText();
    imp.sCliente = wwDBEdit1->text();
    imp.bEmAberto = chkEmAberto->isChecked();
    imp.bEmCarteira = ChkemCarteira->isChecked();
    imp.bFaturadas = chkFaturadas->isChecked();
    imp.bCanceladas = chkCanceladas->isChecked();
    imp.bQuitada = chkQuitada->isChecked();
    imp.bNoCaixa = chkCaixa->isChecked();
    return true;
}

void TFrmNovoCtrVenda::Normal1Click()
{
    TFrmDMImpCtrVnd imp(m_p);
    if (!PreparaImpressao(imp))
        return;
    // Imprimir may return false with no error text; that case ends without a message.
    if (!imp.Imprimir(this) && !imp.Erro().isEmpty())
        m_p.Mensagens().Erro(imp.Erro(), QStringLiteral("ERRO"));
}

// Fills the detailed report, which covers a single customer. Returns false, after a notice, when
// none is selected, and this holds back all three outputs.
bool TFrmNovoCtrVenda::PreparaDetalhado(TFrmDMImpCtrVndCli& imp)
{
    // A key of 1 counts as no customer just like 0 or less; 2 is the first one accepted.
    if (iCodCliSel <= 1) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um CLIENTE nos FILTROS antes de utilizar as opções: DETALHADAS"), kAviso);
        return false;
    }
    const TCtrVenda::TFiltro f = Filtro();
    const TCtrVenda::TConsulta c = TCtrVenda::ItensDetalhados(f);
    imp.iCodCli = iCodCliSel;
    imp.dataIni = f.dIni;
    imp.dataFim = f.dFim;
    // The total comes from the last search, while the query is built from the filters as they
    // stand now.
    imp.dTotal = dTotGeral;
    imp.sSituacao = CmbboxSituacao->currentText();
    imp.bEmAberto = chkEmAberto->isChecked();
    imp.bEmCarteira = ChkemCarteira->isChecked();
    imp.bFaturadas = chkFaturadas->isChecked();
    imp.bCanceladas = chkCanceladas->isChecked();
    imp.bQuitada = chkQuitada->isChecked();
    imp.bNoCaixa = chkCaixa->isChecked();
    imp.TipoImpressao = ImpCtrVndCli::CtrVndDet;
    imp.sSqlVendas = c.sSql;
    imp.valoresVendas = c.valores;
    return true;
}

// Produces the detailed report in one of three forms and returns whether it came about. sArquivo
// counts only for the PDF: it is a path without extension, and when it is empty the user is asked
// for one.
bool TFrmNovoCtrVenda::GeraRelatorio(TtipoRelatorios Formato, const QString& sArquivo)
{
    TFrmDMImpCtrVndCli imp(m_p);
    if (!PreparaDetalhado(imp))
        return false;
    IMensagens& msg = m_p.Mensagens();
    // The base name holds the customer's key: customer 57 gives "CTRVND_CLI57".
    const QString nome = QStringLiteral("CTRVND_CLI") + QString::number(iCodCliSel);
    switch (Formato) {
    case TtipoRelatorios::tpImprimir:
        if (!imp.Imprimir(this) && !imp.Erro().isEmpty()) {
            msg.Erro(imp.Erro(), QStringLiteral("ERRO"));
            return false;
        }
        return true;
    case TtipoRelatorios::tpGerarPDF: {
        const QString base = sArquivo.isEmpty() ? Texto::PedeCaminhoSalvaPDF(nome, msg, this).trimmed() : sArquivo;
        // No path means no file, so it ends without a message.
        if (base.isEmpty())
            return false;
        // The extension is added here, so a path that already had one would get it twice.
        const bool ok = imp.GerarPDF(base + QStringLiteral(".pdf"));
        msg.Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
        return ok;
    }
    case TtipoRelatorios::tpPorMail: {
        // A file of this station's own, gone once the e-mail window closes.
        const QString base = Texto::GeraNomeArqPDF(nome);
        if (base.isEmpty())
            return false;
        const QString arquivo = base + QStringLiteral(".pdf");
        // Checked before the e-mail window opens, which would otherwise get an attachment that
        // does not exist.
        if (!imp.GerarPDF(arquivo)) {
            msg.Informacao(s("Não foi possível gerar o PDF."), kInformacao);
            return false;
        }
        TEnviodeEmail::TPedido envio;
        envio.tipoEmail = TtipoEmails::tpCtrVndCli;
        envio.iCodCli = iCodCliSel;
        envio.anexos.append({arquivo, false});
        TEnviodeEmail::AbreJanela(m_p, this, envio);
        // This counts on AbreJanela coming back only after the window has closed; coming back
        // sooner, it would have its attachment deleted while still in use.
        QFile::remove(arquivo);
        // Tells that the file was made and the window was opened, not that a message was sent.
        return true;
    }
    }
    // Each case above returns by itself; this is left for a format that has none.
    return false;
}
