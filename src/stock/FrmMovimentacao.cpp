/*
 * Shows the product entries and exits of a period side by side, with totals, a detail list under
 * each grid, printing and CSV export. Changing a filter does not query the lists again: mudou only
 * disables the grids and shows the notice panel, and BtnExibirClick does the loading. That click
 * stores the filter in m_filtro and the results in m_entradas and m_saidas; the detail lists and
 * the printing work from these stored copies, not from the controls, so they match the rows on
 * screen. While m_carregando is set, mudou does nothing.
 */
#include "stock/FrmMovimentacao.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/BotaoAjuda.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMovimentacao);

namespace {

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression. The name is read as Latin-1.
template <class W>
W* nomeadoMov(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The titles fix the number of columns, and the grid starts without rows. Cells are read-only and
// selection is by single whole rows, because the detail lists follow the current row.
QTableWidget* gradeMov(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = nomeadoMov(new QTableWidget(0, int(titulos.size()), pai), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// The query must give the name in its first column. The result begins with kTodos even when no row
// is found, so a combo filled from it is never empty and starts on that entry.
QStringList nomesMov(TDMPrincipal& p, const QString& sql, const QVariantList& v = {})
{
    QStringList r{Movimentacao::kTodos};
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, v);
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Two decimals with a comma and no thousands separator: 1234.5 becomes "1234,50", whereas the
// money columns use the "#,##0.00" mask.
QString qtdMov(double d) { return QString::number(d, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Shared by RestauraStorage on opening and GuardaStorage on closing, so both handle the same
// property. The first text must stay equal to the object name given to RadTem.
QList<TDMPrincipal::TItemStorage> storageMov() { return {{s("RadTem"), s("tradiobutton"), s("Checked")}}; }

} // namespace

// Builds the controls, fills them and restores the saved option before the signals are connected,
// so the filling does not run the handlers below. The closing call to mudou leaves the window
// waiting for the user to load the lists.
TFrmMovimentacao::TFrmMovimentacao(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmMovimentacao"));
    setWindowTitle(s("MOVIMENTAÇÃO DE PRODUTOS"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QGridLayout(grpFiltro);
    CmbGrupo = nomeadoMov(new QComboBox(grpFiltro), "CmbGrupo");
    CmbSubGrupo = nomeadoMov(new QComboBox(grpFiltro), "CmbSubGrupo");
    CmbFabricante = nomeadoMov(new QComboBox(grpFiltro), "CmbFabricante");
    lf->addWidget(new QLabel(s("Grupo"), grpFiltro), 0, 0);
    lf->addWidget(CmbGrupo, 0, 1);
    lf->addWidget(new QLabel(s("Subgrupo"), grpFiltro), 1, 0);
    lf->addWidget(CmbSubGrupo, 1, 1);
    lf->addWidget(new QLabel(s("Fabricante"), grpFiltro), 2, 0);
    lf->addWidget(CmbFabricante, 2, 1);
    auto* pgc = nomeadoMov(new QTabWidget(grpFiltro), "PgcTexto");
    EdtDescricao = nomeadoMov(new QLineEdit(pgc), "EdtDescricao");
    EdtCodigos = nomeadoMov(new QLineEdit(pgc), "EdtCodigos");
    pgc->addTab(EdtDescricao, s("Descrição"));
    pgc->addTab(EdtCodigos, s("Códigos"));
    lf->addWidget(pgc, 0, 2, 2, 2);
    RadTem = nomeadoMov(new QRadioButton(s("Tem"), grpFiltro), "RadTem");
    RadComeca = nomeadoMov(new QRadioButton(s("Começa com"), grpFiltro), "RadComeca");
    RadTem->setChecked(true);
    lf->addWidget(RadTem, 2, 2);
    lf->addWidget(RadComeca, 2, 3);
    topo->addWidget(grpFiltro, 1);

    auto* grpPer = new QGroupBox(s("PERÍODO"), this);
    auto* lp = new QFormLayout(grpPer);
    EdtInicio = nomeadoMov(new TEditData(grpPer), "EdtInicio");
    EdtTermino = nomeadoMov(new TEditData(grpPer), "EdtTermino");
    lp->addRow(s("Início"), EdtInicio);
    lp->addRow(s("Término"), EdtTermino);
    topo->addWidget(grpPer);

    auto* grpTot = new QGroupBox(s("TOTAL"), this);
    auto* lt = new QFormLayout(grpTot);
    LblTotEnt = nomeadoMov(new QLabel(s("0,00"), grpTot), "LblTotEnt");
    LblQtdEnt = nomeadoMov(new QLabel(s("0"), grpTot), "LblQtdEnt");
    LblTotSai = nomeadoMov(new QLabel(s("0,00"), grpTot), "LblTotSai");
    LblQtdSai = nomeadoMov(new QLabel(s("0"), grpTot), "LblQtdSai");
    lt->addRow(s("Entradas R$"), LblTotEnt);
    lt->addRow(s("Quantidades"), LblQtdEnt);
    lt->addRow(s("Saídas R$"), LblTotSai);
    lt->addRow(s("Quantidades"), LblQtdSai);
    topo->addWidget(grpTot);
    lay->addLayout(topo);

    PnlAviso = nomeadoMov(new QFrame(this), "PnlAviso");
    PnlAviso->setFrameShape(QFrame::StyledPanel);
    auto* la = new QHBoxLayout(PnlAviso);
    auto* nota = new QLabel(s("Essa função poderá levar algum tempo para ser carregada dependendo da quantidade de produtos e do "
                              "período selecionado."),
                            PnlAviso);
    nota->setWordWrap(true);
    BtnExibir = nomeadoMov(new QPushButton(s("Exibir movimentação"), PnlAviso), "BtnExibir");
    la->addWidget(nota, 1);
    la->addWidget(BtnExibir);
    lay->addWidget(PnlAviso);

    // These titles must keep the order in which mostra writes its eleven texts, since cells are
    // placed by position alone. The exits use a copy in which only index 4, the sale value, has
    // another title.
    const QStringList titulos = {s("Qtde."), s("Total R$"), s("Un"), s("Descrição"), s("Vl. venda"), s("Código Loja"),
                                 s("Código Fab."), s("Fabricante"), s("Grupo"), s("SubGrupo"), s("Aplicação")};
    QStringList titulosSai = titulos;
    titulosSai[4] = s("Valor Atual");
    auto* listas = new QHBoxLayout;
    auto* grpEnt = new QGroupBox(s("Relação de ENTRADAS no período"), this);
    auto* le = new QVBoxLayout(grpEnt);
    auto* lme = new QHBoxLayout;
    CmbMostrarEnt = nomeadoMov(new QComboBox(grpEnt), "CmbMostrarEnt");
    // Filtro casts the chosen index straight to Movimentacao::TNota, so these texts and the values
    // of the enum must stay in the same order.
    CmbMostrarEnt->addItems({s("Com e Sem nota"), s("Com nota"), s("Sem nota")});
    lme->addWidget(new QLabel(s("Mostrando:"), grpEnt));
    lme->addWidget(CmbMostrarEnt);
    lme->addStretch();
    le->addLayout(lme);
    GrdEntradas = gradeMov(grpEnt, "GrdEntradas", titulos);
    le->addWidget(GrdEntradas, 3);
    GrdDetEnt = gradeMov(grpEnt, "GrdDetEnt", {s("Fornecedor")});
    GrdDetEnt->horizontalHeader()->setStretchLastSection(true);
    le->addWidget(GrdDetEnt, 1);
    auto* lbe = new QHBoxLayout;
    BtnImpEnt = nomeadoMov(new QPushButton(s("Imprimir"), grpEnt), "BtnImpEnt");
    BtnCsvEnt = nomeadoMov(new QPushButton(s("Salvar em *.CSV"), grpEnt), "BtnCsvEnt");
    lbe->addWidget(BtnImpEnt);
    lbe->addWidget(BtnCsvEnt);
    lbe->addStretch();
    le->addLayout(lbe);
    listas->addWidget(grpEnt);

    auto* grpSai = new QGroupBox(s("Relação de SAÍDAS no período"), this);
    auto* ls = new QVBoxLayout(grpSai);
    auto* lms = new QHBoxLayout;
    CmbMostrarSai = nomeadoMov(new QComboBox(grpSai), "CmbMostrarSai");
    // The position is the value here too: Filtro casts it to Movimentacao::TSaida, and that of
    // CmbBase below to Movimentacao::TBase.
    CmbMostrarSai->addItems({s("Todas"), s("Ordens de Serviço"), s("Vendas balcão"), s("Saídas Manuais"), s("Devoluções")});
    CmbBase = nomeadoMov(new QComboBox(grpSai), "CmbBase");
    CmbBase->addItems({s("Valor de Venda"), s("Valor de Compra"), s("Valor de Custo")});
    lms->addWidget(new QLabel(s("Mostrando:"), grpSai));
    lms->addWidget(CmbMostrarSai);
    lms->addWidget(new QLabel(s("TOTAL R$ c/ base no:"), grpSai));
    lms->addWidget(CmbBase);
    lms->addStretch();
    ls->addLayout(lms);
    GrdSaidas = gradeMov(grpSai, "GrdSaidas", titulosSai);
    ls->addWidget(GrdSaidas, 3);
    GrdDetSai = gradeMov(grpSai, "GrdDetSai", {s("Tipo"), s("Número"), s("Qtde."), s("Data"), s("Cliente")});
    GrdDetSai->horizontalHeader()->setStretchLastSection(true);
    ls->addWidget(GrdDetSai, 1);
    auto* lbs = new QHBoxLayout;
    BtnImpSai = nomeadoMov(new QPushButton(s("Imprimir"), grpSai), "BtnImpSai");
    BtnCsvSai = nomeadoMov(new QPushButton(s("Salvar em *.CSV"), grpSai), "BtnCsvSai");
    lbs->addWidget(BtnImpSai);
    lbs->addWidget(BtnCsvSai);
    lbs->addStretch();
    ls->addLayout(lbs);
    listas->addWidget(grpSai);
    lay->addLayout(listas, 1);

    auto* lb = new QHBoxLayout;
    ChkInfAdicionais = nomeadoMov(new QCheckBox(s("Informações adicionais"), this), "ChkInfAdicionais");
    ChkImpAplicacao = nomeadoMov(new QCheckBox(s("Imprimir aplicação"), this), "ChkImpAplicacao");
    lb->addWidget(ChkInfAdicionais);
    lb->addWidget(ChkImpAplicacao);
    lb->addStretch();
    lb->addWidget(CriaBotaoAjuda(m_p, this, {262, 127}));
    lay->addLayout(lb);
    // Push buttons in a dialog are auto-default, so Enter in a text or date field could otherwise
    // click one of these and start a load, a print or an export.
    for (QPushButton* b : {BtnExibir, BtnImpEnt, BtnImpSai, BtnCsvEnt, BtnCsvSai})
        b->setAutoDefault(false);
    resize(1010, 700);

    m_carregando = true;
    // The period starts as the current month up to the server's date: on the 17th it runs from the
    // 1st to the 17th.
    const QDate hoje = m_p.DataServidor();
    EdtInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    EdtTermino->setDate(hoje);
    // confereDatas puts these dates back when it refuses a period, so they must hold a valid pair
    // before the first edit.
    m_inicioAnt = EdtInicio->date();
    m_terminoAnt = EdtTermino->date();
    CmbGrupo->addItems(nomesMov(m_p, s("SELECT CM_DES_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP IS NOT NULL ORDER BY CM_DES_GRP")));
    // Subgroups depend on the group, so the list holds just this entry until a group is picked.
    CmbSubGrupo->addItem(Movimentacao::kTodos);
    CmbFabricante->addItems(nomesMov(m_p, s("SELECT CM_DES_FAB FROM TAB_CAD_FAB WHERE CM_DES_FAB IS NOT NULL ORDER BY CM_DES_FAB")));
    m_p.RestauraStorage(this, storageMov());
    if (!RadTem->isChecked())
        RadComeca->setChecked(true);
    m_carregando = false;

    connect(BtnExibir, &QPushButton::clicked, this, &TFrmMovimentacao::BtnExibirClick);
    connect(CmbGrupo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        // Clearing and refilling the subgroups changes their current index, which is connected to
        // mudou. The flag silences those signals, and a single call follows once the list is
        // complete.
        m_carregando = true;
        CmbSubGrupo->clear();
        // If several groups share the name, FIRST 1 takes the one with the lowest code; without it
        // the subquery could return more than one row and fail. When the text matches no group,
        // the comparison is with null and only kTodos remains.
        CmbSubGrupo->addItems(nomesMov(m_p,
                                       s("SELECT S.CM_DES_SUB FROM TAB_SUB_GRP S WHERE S.CM_COD_GRP = (SELECT FIRST 1 G.CM_COD_GRP "
                                         "FROM TAB_GRP_PROD G WHERE G.CM_DES_GRP = ? ORDER BY G.CM_COD_GRP) "
                                         "AND S.CM_DES_SUB IS NOT NULL ORDER BY S.CM_DES_SUB"),
                                       {CmbGrupo->currentText()}));
        m_carregando = false;
        mudou();
    });
    for (QComboBox* c : {CmbSubGrupo, CmbFabricante, CmbMostrarEnt, CmbMostrarSai, CmbBase})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrmMovimentacao::mudou);
    // Typing in one text empties the other.
    connect(EdtDescricao, &QLineEdit::textEdited, this, [this] {
        EdtCodigos->clear();
        mudou();
    });
    connect(EdtCodigos, &QLineEdit::textEdited, this, [this] {
        EdtDescricao->clear();
        mudou();
    });
    // clicked reports one signal per user action, whereas toggled would come from both buttons
    // when the choice moves from one to the other.
    for (QRadioButton* r : {RadTem, RadComeca})
        connect(r, &QRadioButton::clicked, this, &TFrmMovimentacao::mudou);
    // Waiting for the end of editing keeps a half-typed date from being checked against the other
    // one.
    connect(EdtInicio, &QDateEdit::editingFinished, this, [this] { confereDatas(EdtInicio); });
    connect(EdtTermino, &QDateEdit::editingFinished, this, [this] { confereDatas(EdtTermino); });
    connect(GrdEntradas, &QTableWidget::currentCellChanged, this, &TFrmMovimentacao::detalhesEntrada);
    connect(GrdSaidas, &QTableWidget::currentCellChanged, this, &TFrmMovimentacao::detalhesSaida);
    connect(BtnImpEnt, &QPushButton::clicked, this, [this] { imprime(true); });
    connect(BtnImpSai, &QPushButton::clicked, this, [this] { imprime(false); });
    // The export receives the model of the grid, so it works on the texts of the last load even if
    // the filter has changed since.
    connect(BtnCsvEnt, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*GrdEntradas->model(), m_p.Mensagens(), this); });
    connect(BtnCsvSai, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*GrdSaidas->model(), m_p.Mensagens(), this); });
    mudou();
}

// Accepts or refuses the period after either date is edited. Equal dates pass, giving a period of
// one day. With the 1st to the 17th accepted, typing the 20th as start brings the warning and
// returns the start to the 1st; the other field is not touched.
void TFrmMovimentacao::confereDatas(TEditData* mudada)
{
    if (EdtInicio->date() > EdtTermino->date()) {
        m_p.Mensagens().Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), kAviso);
        m_carregando = true;
        mudada->setDate(mudada == EdtInicio ? m_inicioAnt : m_terminoAnt);
        m_carregando = false;
        return;
    }
    // editingFinished also comes when a field merely loses focus. Without this test, tabbing
    // through the dates would disable lists that are still current.
    if (EdtInicio->date() == m_inicioAnt && EdtTermino->date() == m_terminoAnt)
        return;
    m_inicioAnt = EdtInicio->date();
    m_terminoAnt = EdtTermino->date();
    mudou();
}

// Marks the lists as out of date without emptying them: the old rows stay visible but disabled,
// and the totals, the details and the stored results keep their last values until BtnExibirClick
// runs.
void TFrmMovimentacao::mudou()
{
    if (m_carregando)
        return;
    PnlAviso->show();
    GrdEntradas->setEnabled(false);
    GrdSaidas->setEnabled(false);
}

// Takes a snapshot of the controls. The combo texts are passed on as shown, kTodos included, and
// bTem false stands for the "Começa com" option.
Movimentacao::TFiltro TFrmMovimentacao::Filtro() const
{
    Movimentacao::TFiltro f;
    f.inicio = EdtInicio->date();
    f.termino = EdtTermino->date();
    f.sGrupo = CmbGrupo->currentText();
    f.sSubGrupo = CmbSubGrupo->currentText();
    f.sFabricante = CmbFabricante->currentText();
    f.sDescricao = EdtDescricao->text();
    f.sCodigos = EdtCodigos->text();
    f.bTem = RadTem->isChecked();
    // A combo without a selection reports -1; max turns that into 0, the first choice, before the
    // cast to the enum.
    f.nota = static_cast<Movimentacao::TNota>(std::max(0, CmbMostrarEnt->currentIndex()));
    f.saida = static_cast<Movimentacao::TSaida>(std::max(0, CmbMostrarSai->currentIndex()));
    f.base = static_cast<Movimentacao::TBase>(std::max(0, CmbBase->currentIndex()));
    return f;
}

void TFrmMovimentacao::BtnExibirClick()
{
    // The filter is stored before the queries so that later detail queries and printing use
    // exactly what produced these lists, even while the user is already editing the controls.
    m_filtro = Filtro();
    m_entradas = Movimentacao::Entradas(m_p, m_filtro);
    m_saidas = Movimentacao::Saidas(m_p, m_filtro);
    // Both results are stored before the grids are touched: changing the row count can move the
    // current cell and so run detalhesEntrada or detalhesSaida, which index the stored lists.
    mostra(GrdEntradas, m_entradas);
    mostra(GrdSaidas, m_saidas);
    LblTotEnt->setText(Texto::FormatFloat(s("#,##0.00"), m_entradas.total.Reais()));
    LblTotSai->setText(Texto::FormatFloat(s("#,##0.00"), m_saidas.total.Reais()));
    LblQtdEnt->setText(qtdMov(m_entradas.dQtd));
    LblQtdSai->setText(qtdMov(m_saidas.dQtd));
    PnlAviso->hide();
    GrdEntradas->setEnabled(true);
    GrdSaidas->setEnabled(true);
    // Loading need not change the current cell, for instance when there was none before, so the
    // detail lists are refreshed here and not left to the signal.
    detalhesEntrada();
    detalhesSaida();
}

// Grid row i shows lista.linhas.at(i), and the detail methods use the current row as an index into
// the stored list. Sorting or filtering the grid on its own would make them look up the wrong
// product.
void TFrmMovimentacao::mostra(QTableWidget* g, const Movimentacao::TLista& lista)
{
    // Going through zero rows discards the old items and the old current cell, so nothing of the
    // previous load survives when the new list is shorter or empty.
    g->setRowCount(0);
    g->setRowCount(int(lista.linhas.size()));
    for (int i = 0; i < lista.linhas.size(); ++i) {
        const Movimentacao::TLinha& l = lista.linhas.at(i);
        const QStringList t = {qtdMov(l.dQtd), Texto::FormatFloat(s("#,##0.00"), l.total.Reais()), l.sUnidade, l.sDescricao,
                               Texto::FormatFloat(s("#,##0.00"), l.valorVenda.Reais()), l.sCodLoja, l.sCodFab, l.sFabricante,
                               l.sGrupo, l.sSubGrupo, l.sAplicacao};
        // The order of the texts in t decides the column. The grid takes ownership of each item
        // and deletes it when its row goes.
        for (int c = 0; c < t.size(); ++c)
            g->setItem(i, c, new QTableWidgetItem(t.at(c)));
    }
}

// Finds the product through the current row and lists its suppliers under the stored filter. The
// old details go first, so having no current row leaves the list empty.
void TFrmMovimentacao::detalhesEntrada()
{
    GrdDetEnt->setRowCount(0);
    const int i = GrdEntradas->currentRow();
    // currentRow gives -1 without a current cell; the upper bound covers a row that has no
    // counterpart in the stored list.
    if (i < 0 || i >= m_entradas.linhas.size())
        return;
    const QStringList f = Movimentacao::Fornecedores(m_p, m_entradas.linhas.at(i).iCodEst, m_filtro);
    GrdDetEnt->setRowCount(int(f.size()));
    for (int r = 0; r < f.size(); ++r)
        GrdDetEnt->setItem(r, 0, new QTableWidgetItem(f.at(r)));
}

// Works as detalhesEntrada does, but each detail is a map read by column name.
void TFrmMovimentacao::detalhesSaida()
{
    GrdDetSai->setRowCount(0);
    const int i = GrdSaidas->currentRow();
    if (i < 0 || i >= m_saidas.linhas.size())
        return;
    const QList<QVariantMap> d = Movimentacao::DetalhesSaida(m_p, m_saidas.linhas.at(i).iCodEst, m_filtro);
    GrdDetSai->setRowCount(int(d.size()));
    for (int r = 0; r < d.size(); ++r) {
        const QVariantMap& m = d.at(r);
        // The order follows the titles of GrdDetSai. A key absent from the map does not fail:
        // texts and the date come out empty, and the quantity as "0,00".
        const QStringList t = {m.value(s("TIPO")).toString(), m.value(s("NUMERO")).toString(), qtdMov(m.value(s("QTDE")).toDouble()),
                               m.value(s("DATA")).toDate().toString(s("dd/MM/yyyy")), m.value(s("CLIENTE")).toString()};
        for (int c = 0; c < t.size(); ++c)
            GrdDetSai->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
}

// The two print options are read at the moment of the click, while the list and the filter are
// those of the last load, so a filter changed afterwards does not reach the report.
void TFrmMovimentacao::imprime(bool bEntradas)
{
    Movimentacao::TOpcoesImpressao op;
    op.bInfAdicionais = ChkInfAdicionais->isChecked();
    op.bAplicacao = ChkImpAplicacao->isChecked();
    std::unique_ptr<TRelatorio> r = Movimentacao::Relatorio(m_p, bEntradas, bEntradas ? m_entradas : m_saidas, m_filtro, op);
    // The preview is attempted only when the report is valid; a failure of either step shows the
    // report's own error text.
    if (!r->Valido() || !r->Visualiza(this))
        m_p.Mensagens().Erro(r->Erro(), s("ERRO"));
}

// accept and reject both end in done, and closing the dialog from its title bar goes through
// reject, so the option is saved on each of these ways out. It is stored before the base class
// hides the dialog.
void TFrmMovimentacao::done(int r)
{
    m_p.GuardaStorage(this, storageMov());
    QDialog::done(r);
}
