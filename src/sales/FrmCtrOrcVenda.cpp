/*
 * Lists sales quotes by status, situation, customer and period, with totals and, on request, the
 * products of the selected quote. Each filter control connected here leads to Filtra, which takes
 * one snapshot from Filtro, loads the rows and the totals with it, fills the fields and then
 * selects the first row. A change of row goes to mostraProdutos, which refreshes the lower grid.
 * Printing builds its query from a new Filtro but copies the totals from the screen, so it relies
 * on an earlier Filtra.
 */
#include "sales/FrmCtrOrcVenda.h"

#include "core/Mensagens.h"
#include "finance/AjudaFinanceiro.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "sales/ImpCtrVnd.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrOrcVenda);

// The customer group, the period and the print and CSV buttons are made by TJanelaCtrVenda and
// only placed here. The constructor sets up the filters but does not load the list.
TFrmCtrOrcVenda::TFrmCtrOrcVenda(TDMPrincipal& principal, QWidget* parent) : TJanelaCtrVenda(principal, parent)
{
    setObjectName(QStringLiteral("FrmCtrOrcVenda"));
    setWindowTitle(s("CONTROLE DE ORÇAMENTOS DE VENDA"));

    auto* filtros = new QGroupBox(s("FILTROS"), this);
    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(4, 2, 4, 4);
    auto* st = new QGroupBox(s("STATUS"), filtros);
    auto* laySt = new QHBoxLayout(st);
    auto* grupo = new QButtonGroup(this);
    // The tuples carry the addresses of the member pointers, so the loop can create each button
    // and store it in its member. The connection uses clicked, which Qt does not emit for
    // setChecked: checking RadTodas below does not start a query while the grids do not exist yet.
    for (auto [r, nome, texto] : {std::tuple{&RadTodas, "RadTodas", "Todos"}, std::tuple{&RadEspera, "RadEspera", "Em Aberto"},
                                  std::tuple{&RadNAprov, "RadNAprov", "Cancelados"}}) {
        *r = cria<QRadioButton>(st, nome);
        (*r)->setText(QString::fromUtf8(texto));
        grupo->addButton(*r);
        laySt->addWidget(*r);
        connect(*r, &QRadioButton::clicked, this, [this] { Filtra(); });
    }
    RadTodas->setChecked(true);
    grade->addWidget(st, 0, 0);
    CmbboxSituacao = cria<TComboAoAbrir>(this, "CmbboxSituacao");
    CmbboxSituacao->setMinimumWidth(150);
    CmbboxSituacao->AoAbrir = [this] { CmbboxSituacaoDropDown(); };
    // "TODAS" has to stay at index 0, since Filtro takes every index above 0 as a real situation.
    CmbboxSituacao->addItem(QStringLiteral("TODAS"), 0);
    auto* sit = new QWidget(filtros);
    auto* laySit = new QHBoxLayout(sit);
    laySit->setContentsMargins(0, 0, 0, 0);
    laySit->addWidget(new QLabel(s("Situação:"), sit));
    laySit->addWidget(CmbboxSituacao, 1);
    grade->addWidget(sit, 1, 0);
    grade->addWidget(GrpCliente, 0, 1);
    ChkPc = cria<QCheckBox>(this, "ChkPc");
    ChkPc->setText(s("Produtos"));
    auto* vis = new QGroupBox(s("VISUALIZAR"), filtros);
    (new QHBoxLayout(vis))->addWidget(ChkPc);
    grade->addWidget(vis, 1, 1);
    grade->addWidget(Periodo, 0, 2, 2, 1);

    // The colour legend: red for a cancelled quote, green for an open one. The names come from
    // Codigo, so they follow the status codes instead of being typed again here. A change to the
    // colours of TCores::Orcamentos has to be repeated here.
    auto* legenda = new QWidget(this);
    auto* layLeg = new QHBoxLayout(legenda);
    layLeg->setContentsMargins(0, 0, 0, 0);
    layLeg->addWidget(CriaMarcaCor(legenda, Qt::red));
    layLeg->addWidget(new QLabel(Codigo(TStatusDocumento::Cancelada), legenda));
    layLeg->addWidget(CriaMarcaCor(legenda, QColor(0x00, 0x80, 0x00)));
    layLeg->addWidget(new QLabel(Codigo(TStatusDocumento::EmAberto), legenda));
    layLeg->addStretch();

    m_modelo = new TModeloCtrVenda(TModeloCtrVenda::TCores::Orcamentos, this);
    DbGridOS = CriaGradeLista(this, "DbGridOS", m_modelo);
    // The money columns under one title.
    DbGridOS->setHorizontalHeader(new TCabecalhoGrupos({{3, 5, s("Valores")}}, DbGridOS));
    DbGridOS->horizontalHeader()->setSectionsClickable(true);
    DbGridOS->horizontalHeader()->setStretchLastSection(false);
    Periodo->DefineDestinoEnter(DbGridOS);
    // The products grid has its own model without row colours and starts hidden, as no quote is
    // selected yet.
    m_pecas = new TModeloCtrVenda(TModeloCtrVenda::TCores::Nenhuma, this);
    DbGridPeca = CriaGradeLista(this, "DbGridPeca", m_pecas);
    DbGridPeca->hide();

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
    for (const auto& [edt, rotulo] : {std::pair{EdtQtdOs, "Qtde. de Orçamentos"}, std::pair{EdtTotpc, "Produtos"},
                                      std::pair{EdtEntregas, "Entregas"}, std::pair{EdtSubTot, "Subtotal"},
                                      std::pair{EdtDesc, "Descontos"}, std::pair{EdtTotGeral, "Total"}}) {
        layTot->addWidget(new QLabel(QString::fromUtf8(rotulo), totais), 0, c);
        layTot->addWidget(edt, 1, c);
        ++c;
    }
    auto* base = new QHBoxLayout;
    base->addWidget(totais, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnSalvaEmCSV);
    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QString(),
          {{s("Vídeo-aula"), QStringLiteral("/video-aula/vendas/ven-ctrl_orcamento_vendas.asp"),
            s("Não foi possível abrir o browser(navegador) para assistir a videoaula.")}}}});
    ajuda->setObjectName(QStringLiteral("btnVideoAula"));
    botoes->addWidget(ajuda);
    base->addLayout(botoes);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(filtros);
    lay->addWidget(legenda);
    // With both grids visible, the factors 4 and 2 share the spare height two to one. While
    // DbGridPeca is hidden it takes no room, and the list gets it all.
    lay->addWidget(DbGridOS, 4);
    lay->addWidget(DbGridPeca, 2);
    lay->addLayout(base);
    resize(1000, 700);
    m_p.Maximiza(this);

    // Has to come after the controls exist and after RadTodas is checked, so that a remembered
    // choice can replace that default. The situation is not among the stored entries.
    m_p.LigaStorage(this, {{QStringLiteral("RadNAprov"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
                           {QStringLiteral("RadEspera"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
                           {QStringLiteral("RadTodas"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
                           {QStringLiteral("ChkPc"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")}});

    connect(ChkPc, &QCheckBox::clicked, this, [this] { Filtra(); });
    // activated fires only when the user picks an item, not when code changes the combo, so
    // filling its list on opening does not start a query.
    connect(CmbboxSituacao, QOverload<int>::of(&QComboBox::activated), this, [this] { Filtra(); });
    connect(DbGridOS->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrOrcVenda::DbGridOSTitleButtonClick);
    connect(DbGridOS, &QTableView::doubleClicked, this, [this] { DbGridOSDblClick(); });
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrOrcVenda::BtnImprimirClick);
}

TFrmCtrOrcVenda::~TFrmCtrOrcVenda() = default;

// The radio buttons exclude one another, so exactly one of bTodas, bEmAberto and bCanceladas is
// true. bTodas is worked out from the other two being off, so with no button checked the filter
// still means all quotes.
TCtrVenda::TFiltro TFrmCtrOrcVenda::Filtro() const
{
    TCtrVenda::TFiltro f;
    f.bOrcamento = true;
    f.iCodCliSel = iCodCliSel;
    f.bTodas = !RadEspera->isChecked() && !RadNAprov->isChecked();
    f.bEmAberto = RadEspera->isChecked();
    f.bCanceladas = RadNAprov->isChecked();
    // Both index 0 ("TODAS") and -1 (nothing selected) give 0, meaning no situation filter. An
    // item at index 2 whose data is 15 gives 15.
    f.iCodSituacao = CmbboxSituacao->currentIndex() > 0 ? CmbboxSituacao->currentData().toInt() : 0;
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    f.ordem = Ordem();
    return f;
}

// The list and the totals are read with the same filter before any total is written. A database
// error in either shows the message and returns, so the total fields, the selection and the
// products are not touched.
void TFrmCtrOrcVenda::Filtra()
{
    const TCtrVenda::TFiltro f = Filtro();
    TCtrVenda::TTotais t;
    try {
        m_modelo->setQuery(Logica.AbreLista(f));
        t = Logica.Totais(f);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // "Valores" in the constructor covers 5 columns from index 3, counted from 0: Produtos (3),
    // Entrega, Subtotal, Desconto and Total (7). Adding, removing or moving a column up to there
    // means changing those numbers as well.
    mostraColunas({{"CM_NOM_CLI", "Cliente"},
                   {"CM_NUM_ORC", "Nº"},
                   {"DATAVND", "Data"},
                   {"PRODUTOS", "Produtos"},
                   {"CM_VAL_ENTREGA", "Entrega"},
                   {"SUBTOTAL", "Subtotal"},
                   {"CM_VAL_DES", "Desconto"},
                   {"CM_VAL_TOT", "Total"},
                   {"VENDEDOR", "Vendedor"},
                   {"SITUACAO", "Situacão"}});
    EdtQtdOs->setText(QString::number(t.iQtd));
    EdtTotpc->setText(TCtrVenda::Valor(t.Produtos()));
    EdtEntregas->setText(TCtrVenda::Valor(t.iEntrega));
    EdtSubTot->setText(TCtrVenda::Valor(t.iSubTotal));
    EdtDesc->setText(TCtrVenda::Valor(t.iDesconto));
    EdtTotGeral->setText(TCtrVenda::Valor(t.iTotal));
    // An empty list has no first row to select, hence the test.
    if (m_modelo->rowCount() > 0)
        DbGridOS->setCurrentIndex(m_modelo->index(0, m_modelo->Coluna(QStringLiteral("CM_NOM_CLI"))));
    // Called directly because the row signal is not enough: on the first load it is not connected
    // yet, and an empty list selects nothing.
    mostraProdutos();
    // Filtra runs many times, and without UniqueConnection each run would add one more call of
    // mostraProdutos per row change. Qt can only detect the duplicate because the slot is a member
    // function; a lambda here would not work. Connecting at this point also covers a grid that has
    // received a new selection model.
    connect(DbGridOS->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmCtrOrcVenda::mostraProdutos,
            Qt::UniqueConnection);
}

// Serves both a change of row and a refresh. A click on "Produtos" gets here through Filtra, so it
// also reloads the list and returns to the first row.
void TFrmCtrOrcVenda::mostraProdutos()
{
    mostraProdutosEm(ChkPc, DbGridPeca, m_pecas, {s("Qtde."), s("Un"), s("Descrição dos PRODUTOS"), s("Valor unit"), s("Total")});
}

// Hooked to AoAbrir, so the situations are loaded when the combo opens; until then it holds only
// "TODAS".
void TFrmCtrOrcVenda::CmbboxSituacaoDropDown()
{
    preencheSituacoes(CmbboxSituacao, true);
}

void TFrmCtrOrcVenda::DbGridOSDblClick()
{
    abreDocumento(QStringLiteral("TFrmNovoOrcamento"), QStringLiteral("BtnOrc"), s("USUÁRIO logado não possui acesso ao ORÇAMENTO."));
}

// Lista gives the query text and its values as a pair, and both must be passed on. The amounts are
// the texts Filtra left on the screen: if a filter was changed without a refresh, they belong to
// the earlier list. The status flags are copied as well, so the print module knows which of the
// three choices applies.
void TFrmCtrOrcVenda::PreparaImpressao(TFrmDMImpCtrVnd& imp)
{
    const TCtrVenda::TFiltro f = Filtro();
    const TCtrVenda::TConsulta c = TCtrVenda::Lista(f);
    imp.bOrcamento = true;
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.sIni = f.dIni.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sFim = f.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sQtd = EdtQtdOs->text();
    imp.sPecas = EdtTotpc->text();
    imp.sEntregas = EdtEntregas->text();
    imp.sSubtotal = EdtSubTot->text();
    imp.sDesc = EdtDesc->text();
    imp.sGeral = EdtTotGeral->text();
    imp.sSituacao = CmbboxSituacao->currentText();
    imp.sCliente = wwDBEdit1->text();
    imp.bTodas = f.bTodas;
    imp.bEmAberto = f.bEmAberto;
    imp.bCanceladas = f.bCanceladas;
}

void TFrmCtrOrcVenda::BtnImprimirClick()
{
    TFrmDMImpCtrVnd imp(m_p);
    PreparaImpressao(imp);
    // The error text is looked at only after a failed Imprimir; a failure that brings no text
    // shows no message.
    if (!imp.Imprimir(this) && !imp.Erro().isEmpty())
        m_p.Mensagens().Erro(imp.Erro(), QStringLiteral("ERRO"));
}
