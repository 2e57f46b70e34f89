/*
 * Searches products by text, manufacturer, group, supplier and vehicle, and shows the hits with
 * their similar, complementary and equivalent products. Filtra packs the controls into a TFiltro
 * and fills m_principal; the model reset selects the first row, and that row change makes
 * linhaPrincipal load the related lists. The equivalents follow from a zero timer. m_seguida
 * records which grid the application, location and photo panel follows, and atualizaPainel redraws
 * it. A double click or Enter on a grid passes the row to m_logica.Escolhe, and done stores the
 * grid layouts on the way out.
 */
#include "products/FrmPesqProdGeral.h"

#include "ui/BotaoAjuda.h"
#include "database/ErroBanco.h"
#include "products/FotoProd.h"
#include "products/PainelAplicacaoPesq.h"
#include "pickers/FrmValCmp.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/FrmFuncoes.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPesqProdGeral);

namespace {

// The box shows the text given, when it has it.
void escolheTexto(QComboBox* cmb, const QString& texto)
{
    // Signals are blocked so that code setting the box does not look like a change of selection. A
    // text that is not in the list falls back to the first entry.
    const QSignalBlocker bloqueio(cmb);
    const int i = cmb->findText(texto);
    cmb->setCurrentIndex(i < 0 ? 0 : i);
}

void enche(QComboBox* cmb, const QStringList& itens)
{
    // The text must be read before clear, which empties it; escolheTexto then finds the same entry
    // again wherever it now stands.
    const QString atual = cmb->currentText();
    const QSignalBlocker bloqueio(cmb);
    cmb->clear();
    cmb->addItems(itens);
    escolheTexto(cmb, atual);
}
} // namespace

TFrmPesqProdGeral::TFrmPesqProdGeral(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmPesqProdGeral"));
    setWindowTitle(s("PESQUISA DE PRODUTOS <ESC PARA FECHAR> "));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The dialog destroys itself once closed, so a pointer to it is dead after that unless its
    // holder clears this attribute first, as BtnCadProdClick does with the window it opens.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setMinimumSize(1000, 690);

    // ---- upper band ----
    auto* banda = new QGridLayout;
    EdtPesq = cria<QLineEdit>(this, "EdtPesq");
    EdtPesq->setValidator(new TValidadorMaiusculas(EdtPesq));
    (CmbTipo = cria<QComboBox>(this, "CmbTipo"))->addItems(TPesqProdGeral::TextosModo());
    (ChkEnter = cria<QCheckBox>(this, "ChkEnter"))->setText(s("com ENTER"));
    ChkEnter->setChecked(true);
    (ChkInativos = cria<QCheckBox>(this, "ChkInativos"))->setText(s("Incluir inativos"));
    (CmbFabricante = cria<QComboBox>(this, "CmbFabricante"));
    (CmbGrupo = cria<QComboBox>(this, "CmbGrupo"))->addItem(TPesqProdGeral::kTodos);
    (CmbSubgrupo = cria<QComboBox>(this, "CmbSubgrupo"))->addItem(TPesqProdGeral::kTodos);
    // Both boxes are watched in eventFilter: the subgroup box refuses entry while no group is
    // chosen, and the group box refreshes its list on receiving focus.
    CmbSubgrupo->installEventFilter(this);
    CmbGrupo->installEventFilter(this);
    (CmbOrdem = cria<QComboBox>(this, "CmbOrdem"))->addItems(TPesqProdGeral::TextosOrdem());
    (Image5 = cria<QToolButton>(this, "Image5"))->setText(s("Fornecedor..."));
    (EdtFornecedor = cria<QLineEdit>(this, "EdtFornecedor"))->setReadOnly(true);
    (BtnRemoveFornec = cria<QToolButton>(this, "BtnRemoveFornec"))->setText(s("X"));
    BtnRemoveFornec->setToolTip(s("Remover fornecedor selecionado"));
    (BtnCadProd = cria<QPushButton>(this, "BtnCadProd"))->setText(s("Cad. Produtos"));
    BtnCadProd->setAutoDefault(false);
    (LblIndisponivel = cria<QLabel>(this, "LblIndisponivel"))
        ->setText(s("<span style=\"color:red\">&#9679;</span> Indisponível no estoque"));
    (Label8 = cria<QLabel>(this, "Label8"))->setText(s("Dê um \"duplo clique\" sobre o produto para inclui-lo."));

    banda->addWidget(new QLabel(s("Pesquisa"), this), 0, 0);
    banda->addWidget(EdtPesq, 0, 1, 1, 3);
    banda->addWidget(CmbTipo, 0, 4);
    banda->addWidget(ChkEnter, 0, 5);
    banda->addWidget(ChkInativos, 0, 6);
    banda->addWidget(BtnCadProd, 0, 7);
    // "Instruções": the manual's pages of this window and its video lesson.
    banda->addWidget(CriaBotaoAjuda(m_p, this, {223, 341, 342}), 0, 8);
    banda->addWidget(new QLabel(s("Fabricante"), this), 1, 0);
    banda->addWidget(CmbFabricante, 1, 1);
    banda->addWidget(new QLabel(s("Grupo"), this), 1, 2);
    banda->addWidget(CmbGrupo, 1, 3);
    banda->addWidget(new QLabel(s("Sub-grupo"), this), 1, 4);
    banda->addWidget(CmbSubgrupo, 1, 5);
    banda->addWidget(new QLabel(s("Ordem"), this), 1, 6);
    banda->addWidget(CmbOrdem, 1, 7);
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(Image5);
    fornecedor->addWidget(EdtFornecedor, 1);
    fornecedor->addWidget(BtnRemoveFornec);
    banda->addLayout(fornecedor, 2, 0, 1, 4);
    banda->addWidget(LblIndisponivel, 2, 4, 1, 2);
    banda->addWidget(Label8, 2, 6, 1, 2);
    banda->setColumnStretch(1, 1);
    banda->setColumnStretch(3, 1);

    // The vehicle the parts must fit: the application tabs.
    (GrpAplicacaoVeiculo = cria<QGroupBox>(this, "GrpAplicacaoVeiculo"))->setTitle(s("APLICAÇÃO EM VEÍCULOS"));
    PainelAplicacao = new TPainelAplicacaoPesq(m_p, GrpAplicacaoVeiculo);
    PainelAplicacao->setObjectName(s("PainelAplicacao"));
    (new QVBoxLayout(GrpAplicacaoVeiculo))->addWidget(PainelAplicacao);
    connect(PainelAplicacao, &TPainelAplicacaoPesq::Mudou, this, &TFrmPesqProdGeral::Filtra);

    // ---- first page: main grid over the similar and complementary grids ----
    (PgcPesquisa = cria<QTabWidget>(this, "PgcPesquisa"));
    auto* geral = new QWidget(PgcPesquisa);
    auto* splitter = new QSplitter(Qt::Vertical, geral);
    splitter->setObjectName(s("SplGeral"));
    wwDBGrid4 = criaGrade("wwDBGrid4", m_principal);
    splitter->addWidget(wwDBGrid4);
    (PgcRelacionados = cria<QTabWidget>(splitter, "PgcRelacionados"));
    wwDBGrid3 = criaGrade("wwDBGrid3", m_similares);
    wwDBGridComp = criaGrade("wwDBGridComp", m_complementares);
    PgcRelacionados->addTab(wwDBGrid3, s("SIMILARES"));
    PgcRelacionados->addTab(wwDBGridComp, s("COMPLEMENTARES"));
    splitter->addWidget(PgcRelacionados);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    (GrpLocal = cria<QGroupBox>(geral, "GrpLocal"))->setTitle(s("LOCALIZAÇÃO"));
    (EdtLocal = cria<QLineEdit>(GrpLocal, "EdtLocal"))->setReadOnly(true);
    (new QVBoxLayout(GrpLocal))->addWidget(EdtLocal);
    (GrpAplicacao = cria<QGroupBox>(geral, "GrpAplicacao"))->setTitle(s("APLICAÇÃO"));
    (PnlAplicacao = cria<QStackedWidget>(GrpAplicacao, "PnlAplicacao"));
    PnlAplicacao->addWidget((LstAplicacao = cria<QListWidget>(PnlAplicacao, "LstAplicacao")));
    PnlAplicacao->addWidget((MemAplicacao = cria<QTextEdit>(PnlAplicacao, "MemAplicacao")));
    MemAplicacao->setReadOnly(true);
    (new QVBoxLayout(GrpAplicacao))->addWidget(PnlAplicacao);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(GrpLocal, 1);
    baixo->addWidget(GrpAplicacao, 2);
    auto* layGeral = new QVBoxLayout(geral);
    layGeral->addWidget(splitter, 1);
    layGeral->addLayout(baixo);
    // The grids get the room; the location and application lines stay a few lines high.
    GrpAplicacao->setMaximumHeight(fontMetrics().height() * 9);
    GrpLocal->setMaximumHeight(fontMetrics().height() * 9);
    // The doubled ampersand shows as a single one; a lone one would turn the next character into a
    // keyboard shortcut.
    PgcPesquisa->addTab(geral, s("GERAL && SIMILARES"));

    // ---- second page: equivalents ----
    auto* equiv = new QWidget(PgcPesquisa);
    wwDBGridEquiv = criaGrade("wwDBGridEquiv", m_equivalentes);
    (PnlAplicacaoEquiv = cria<QStackedWidget>(equiv, "PnlAplicacaoEquiv"));
    PnlAplicacaoEquiv->addWidget((LstAplicacaoEquiv = cria<QListWidget>(PnlAplicacaoEquiv, "LstAplicacaoEquiv")));
    PnlAplicacaoEquiv->addWidget((MemAplicacaoEquiv = cria<QTextEdit>(PnlAplicacaoEquiv, "MemAplicacaoEquiv")));
    MemAplicacaoEquiv->setReadOnly(true);
    PnlAplicacaoEquiv->setMinimumHeight(64);
    (EdtLocalEquiv = cria<QLineEdit>(equiv, "EdtLocalEquiv"))->setReadOnly(true);
    auto* layEquiv = new QVBoxLayout(equiv);
    layEquiv->addWidget(wwDBGridEquiv, 1);
    layEquiv->addWidget(new QLabel(s("APLICAÇÃO"), equiv));
    layEquiv->addWidget(PnlAplicacaoEquiv);
    layEquiv->addWidget(new QLabel(s("LOCALIZAÇÃO"), equiv));
    layEquiv->addWidget(EdtLocalEquiv);
    PgcPesquisa->addTab(equiv, s("EQUIVALENTES"));

    // ---- photo ----
    (GrpFoto = cria<QGroupBox>(this, "GrpFoto"))->setTitle(s("Foto do Produto"));
    (ImgFoto = cria<QLabel>(GrpFoto, "ImgFoto"))->setMinimumSize(160, 120);
    ImgFoto->setAlignment(Qt::AlignCenter);
    ImgFoto->setScaledContents(false);
    // QLabel has no double-click signal, so eventFilter catches that event and opens the enlarged
    // photo.
    ImgFoto->installEventFilter(this);
    (LblAmpliar = cria<QLabel>(GrpFoto, "LblAmpliar"))->setText(s("<a href=\"#\">Ampliar</a>"));
    LblAmpliar->setAlignment(Qt::AlignCenter);
    auto* layFoto = new QVBoxLayout(GrpFoto);
    layFoto->addWidget(ImgFoto, 1);
    layFoto->addWidget(LblAmpliar);
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(GrpFoto);
    lateral->addWidget(GrpAplicacaoVeiculo);
    lateral->addStretch(1);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(PgcPesquisa, 1);
    corpo->addLayout(lateral);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(banda);
    raiz->addLayout(corpo, 1);
    auto* nota = new QLabel(s("Botão direito do mouse nas grades, para restaurar o padrão da grade, definido pelo sistema."), this);
    nota->setObjectName(s("LblNotaGrade"));
    raiz->addWidget(nota);

    connect(EdtPesq, &QLineEdit::returnPressed, this, &TFrmPesqProdGeral::EdtPesqReturn);
    // textEdited fires on typing but not on setText, so the text put in by showEvent does not
    // start a search of its own. The boxes below use activated for the same reason: it reports a
    // choice by the user, not one made by code.
    connect(EdtPesq, &QLineEdit::textEdited, this, &TFrmPesqProdGeral::EdtPesqChange);
    connect(ChkEnter, &QCheckBox::clicked, this, &TFrmPesqProdGeral::ChkEnterClick);
    connect(CmbGrupo, &QComboBox::activated, this, &TFrmPesqProdGeral::CmbGrupoChange);
    for (QComboBox* c : {CmbSubgrupo, CmbFabricante, CmbOrdem, CmbTipo})
        connect(c, &QComboBox::activated, this, &TFrmPesqProdGeral::Filtra);
    connect(Image5, &QToolButton::clicked, this, &TFrmPesqProdGeral::Image5Click);
    connect(BtnRemoveFornec, &QToolButton::clicked, this, &TFrmPesqProdGeral::BtnRemoveFornecClick);
    connect(BtnCadProd, &QPushButton::clicked, this, &TFrmPesqProdGeral::BtnCadProdClick);
    connect(LblAmpliar, &QLabel::linkActivated, this, &TFrmPesqProdGeral::LblAmpliarClick);
    // Index 0 is the general page and the other is the equivalents page. Going back to the general
    // page follows the main grid again, even if a similar product was being followed before.
    connect(PgcPesquisa, &QTabWidget::currentChanged, this, [this](int i) {
        segue(i == 0 ? TSeguida::Principal : TSeguida::Equivalente);
    });
    connect(PgcRelacionados, &QTabWidget::currentChanged, this, [this]() {
        // In tabbed mode the similar grid sits inside m_pagSimilares, otherwise it is a page
        // itself, so both are compared. The application and location tabs are neither related grid
        // and follow the main one.
        QWidget* w = PgcRelacionados->currentWidget();
        segue(w == m_pagSimilares || w == wwDBGrid3 ? TSeguida::Similar
              : w == wwDBGridComp                  ? TSeguida::Complementar
                                                   : TSeguida::Principal);
    });

    // m_logica calls back here when it needs a purchase price from the user. The three values are
    // written only after the price dialog is accepted; cancelling returns false and leaves the
    // search object as it was.
    m_logica.abreValCmp = [this](double dAtual, TPesqProdGeral& pesquisa) {
        TFrmValCmp dlg(m_p, this);
        dlg.bPesq = true;
        dlg.DefineValor(Texto::FormatFloat(QStringLiteral("#0.00"), dAtual));
        if (dlg.exec() != QDialog::Accepted)
            return false;
        pesquisa.dValorCmp = dlg.dValorCmp;
        pesquisa.bAuto = dlg.bAuto;
        pesquisa.bMantem = dlg.bMantem;
        return true;
    };

    // The configuration has to be open before QryCfgGer is read, here for the tabbed layout and
    // below for the resale price column.
    m_p.AbreCfgGer();
    m_bAbas = m_p.QryCfgGer.Texto(QStringLiteral("CM_ABAS_PESQ_PROD")).trimmed() == QLatin1String("S");
    if (m_bAbas) {
        // The bottom panel goes into tabs over the lower half; the similar tab shows the
        // similar's own application text and location under its grid.
        const QSignalBlocker bloqueio(PgcRelacionados);
        // QTabWidget::clear takes the pages out without deleting them, so both grids survive and
        // are placed again below. The blocker above keeps currentChanged from calling segue while
        // the tabs are half built.
        PgcRelacionados->clear();
        m_pagSimilares = new QWidget(PgcRelacionados);
        m_pagSimilares->setObjectName(s("TabSimilares"));
        MemAplicacaoSimilar = cria<QTextEdit>(m_pagSimilares, "MemAplicacaoSimilar");
        MemAplicacaoSimilar->setReadOnly(true);
        EdtLocalSimilar = cria<QLineEdit>(m_pagSimilares, "EdtLocalSimilar");
        EdtLocalSimilar->setReadOnly(true);
        auto* laySim = new QVBoxLayout(m_pagSimilares);
        laySim->addWidget(wwDBGrid3, 1);
        laySim->addWidget(new QLabel(s("APLICAÇÃO DO SIMILAR"), m_pagSimilares));
        laySim->addWidget(MemAplicacaoSimilar);
        laySim->addWidget(new QLabel(s("LOCALIZAÇÃO DO SIMILAR"), m_pagSimilares));
        laySim->addWidget(EdtLocalSimilar);
        PgcRelacionados->addTab(GrpAplicacao, s("APLICAÇÃO"));
        PgcRelacionados->addTab(m_pagSimilares, s("SIMILARES"));
        PgcRelacionados->addTab(GrpLocal, s("LOCALIZAÇÃO"));
        PgcRelacionados->addTab(wwDBGridComp, s("COMPLEMENTARES"));
    }
    // Read before any search, because colunas uses it at each model reset to decide whether
    // CM_VAL_VRJ stays visible outside purchase mode.
    m_bVenda2 = m_p.QryCfgGer.Texto(QStringLiteral("CM_PED_TIP_VAL")).trimmed() == QLatin1String("S");
    m_p.LigaStorage(this, {{s("ChkInativos"), s("tcheckbox"), s("Checked")},
                           {s("ChkEnter"), s("tcheckbox"), s("Checked")},
                           {s("CmbTipo"), s("tcombobox"), s("ItemIndex")}});
    m_p.LigaPrevineFormHide(this);
    // The second name is the layout that gets restored, not the grid's own: the equivalents grid
    // has no stored layout, so its menu entry restores that of the main grid. The name is captured
    // by value, as the loop variables are gone when the action fires.
    for (auto [grade, nome] : {std::pair{wwDBGrid4, "wwDBGrid4"}, {wwDBGridEquiv, "wwDBGrid4"}, {wwDBGrid3, "wwDBGrid3"}}) {
        auto* acao = new QAction(s("Restaurar padrao da grade"), grade);
        acao->setObjectName(s("AcaoRestaura_") + grade->objectName());
        const QString sGrid = QString::fromLatin1(nome);
        connect(acao, &QAction::triggered, this, [this, sGrid]() { RestauraPadraoClick(sGrid); });
        grade->addAction(acao);
        grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    nota->setVisible(true);
    // Without screen 190 the user gets the grids as they are laid out, unchangeable.
    if (!m_p.TemAutorizacaoAcesso(190)) {
        // Fixed mode stops the user from dragging the column edges, while colunas can still set
        // widths from code.
        for (QTableView* g : {wwDBGrid4, wwDBGrid3}) {
            g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            g->horizontalHeader()->setSectionsMovable(false);
        }
    }
    CmbFabricante->addItems(m_logica.Fabricantes());
    // The list from m_logica replaces the entry added earlier. Its first item has to be the one
    // for all groups, since eventFilter reads index 0 as no group chosen.
    CmbGrupo->clear();
    CmbGrupo->addItems(m_logica.Grupos());
}

// Builds a grid on one of the four models and ties it to the row and reset handling. It must be
// called after the model exists and before the first search, since the column setup and the
// selection of the first row hang on the model's reset signals.
QTableView* TFrmPesqProdGeral::criaGrade(const char* nome, TModeloProdutos& modelo)
{
    auto* g = new QTableView(this);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(&modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->setStyleSheet(s("QTableView { alternate-background-color: #C0DCC0; }")); // money green
    QFont f = g->horizontalHeader()->font();
    f.setBold(true);
    g->horizontalHeader()->setFont(f);
    // Row height follows the font: a font 16 pixels high gives rows of 22.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setSectionsMovable(true);
    g->installEventFilter(this);
    connect(g, &QTableView::doubleClicked, this, [this, g]() { GradeDblClick(g); });
    // A reload rebuilds the header: the columns as the user left them come back after it.
    connect(&modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this, g]() {
        // The layout is kept in memory only after the first search has loaded the stored one;
        // before that there is nothing of the user's to keep. Grids without a layout name are left
        // out, so the complementary and equivalent grids return to the widths set by colunas.
        if (bCarregouGrids && !nomeLayout(g).isEmpty() && g->horizontalHeader()->count() > 0)
            m_layout[g] = g->horizontalHeader()->saveState();
    });
    connect(&modelo, &QAbstractItemModel::modelReset, this, [this, g]() {
        // The order matters: colunas sets the defaults, the saved state then overrides them, and
        // only after that is the first row made current. That last step emits currentRowChanged,
        // which loads the related lists or the panel. An empty result emits nothing, so callers
        // refresh for that case themselves.
        colunas(g);
        if (m_layout.contains(g))
            g->horizontalHeader()->restoreState(m_layout.value(g));
        if (g->model()->rowCount() > 0)
            g->setCurrentIndex(g->model()->index(0, 0));
    });
    // setModel above creates the selection model, so this connection must come after it, and
    // giving the grid another model later would lose it.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, g]() {
        // Only a row change in the main grid reloads the related lists. In the other grids it
        // merely redraws the panel, otherwise choosing a similar product would replace the list it
        // was chosen from.
        if (g == wwDBGrid4)
            linhaPrincipal();
        else
            atualizaPainel();
    });
    return g;
}

// Must keep the same pairing as gradeDe: atualizaPainel takes the row number from one and reads
// the fields from the other, so a mismatch would show the data of another product.
TModeloProdutos& TFrmPesqProdGeral::modeloDe(TSeguida g)
{
    switch (g) {
    case TSeguida::Similar: return m_similares;
    case TSeguida::Complementar: return m_complementares;
    case TSeguida::Equivalente: return m_equivalentes;
    case TSeguida::Principal: break;
    }
    return m_principal;
}

QTableView* TFrmPesqProdGeral::gradeDe(TSeguida g)
{
    switch (g) {
    case TSeguida::Similar: return wwDBGrid3;
    case TSeguida::Complementar: return wwDBGridComp;
    case TSeguida::Equivalente: return wwDBGridEquiv;
    case TSeguida::Principal: break;
    }
    return wwDBGrid4;
}

// Turns the controls into a fresh filter at each call, so a search always works from what is on
// the screen. The result is a copy that the search may alter without touching the controls.
TPesqProdGeral::TFiltro TFrmPesqProdGeral::filtro() const
{
    TPesqProdGeral::TFiltro f;
    f.sTexto = EdtPesq->text();
    // Only index 1 means that the text may stand anywhere; index 0 and an unset box (-1) both
    // search from the beginning.
    f.modo = CmbTipo->currentIndex() == 1 ? TPesqProdGeral::TModoTexto::Tem : TPesqProdGeral::TModoTexto::IniciaCom;
    f.bInativos = ChkInativos->isChecked();
    // A box that is empty, as after a failed reload, counts as all entries instead of a search for
    // an empty name. The group and the subgroup are treated alike.
    f.sFabricante = CmbFabricante->currentText().isEmpty() ? TPesqProdGeral::kTodosFab : CmbFabricante->currentText();
    f.sGrupo = CmbGrupo->currentText().isEmpty() ? TPesqProdGeral::kTodos : CmbGrupo->currentText();
    f.sSubgrupo = CmbSubgrupo->currentText().isEmpty() ? TPesqProdGeral::kTodos : CmbSubgrupo->currentText();
    f.iCodFornec = m_iCodFornec;
    // The position in the box is cast straight to the enum, so TextosOrdem must list its texts in
    // the order of TOrdem. An unset box gives -1, which is raised to 0.
    f.ordem = static_cast<TPesqProdGeral::TOrdem>(std::max(0, CmbOrdem->currentIndex()));
    f.aplicacao = PainelAplicacao->Filtro();
    return f;
}

void TFrmPesqProdGeral::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once, for instance after being minimised; the setup and the
    // first search must run only the first time, or they would overwrite what the user has typed.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The opener sets these members after construction, so they can be handed to m_logica only
    // now, and they must be there before Filtra.
    m_logica.bSeleciona = bSeleciona;
    m_logica.bEntraNF = bEntraNF;
    m_logica.bFiltraValor = bFiltraValor;
    m_logica.bFiltraDestinacao = bFiltraDestinacao;
    m_logica.bOrcamento = bOrcamento;
    if (bSeleciona)
        Label8->clear();
    // setText is not held to the validator of the box, so the text is put in capitals here.
    if (!sPesq.trimmed().isEmpty())
        EdtPesq->setText(sPesq.toUpper());
    // The boxes as the last finder left them, then the document's vehicle.
    QList<TDMPrincipal::TItemStorage> guardados;
    for (const QString& nome : TPainelAplicacaoPesq::NomesGuardados())
        guardados.append({nome, s("tcheckbox"), s("Checked")});
    m_p.LigaStorage(this, guardados);
    // The stored boxes are restored before this call and the search comes after it, so the first
    // result already takes the vehicle into account.
    PainelAplicacao->Preenche(sVec, iCodCtrVec);
    // Focus is given before the search because Filtra may move it on to the grid when there are
    // rows. The text is selected afterwards so that typing replaces it.
    EdtPesq->setFocus();
    Filtra();
    EdtPesq->selectAll();
}

// Sets the default visibility and widths of one grid after its model was reset. It first finds
// which list the grid shows, because the hidden columns depend on that and on purchase mode.
void TFrmPesqProdGeral::colunas(QTableView* grade)
{
    const bool bVenda2 = m_bVenda2;
    for (TSeguida g : {TSeguida::Principal, TSeguida::Similar, TSeguida::Complementar, TSeguida::Equivalente}) {
        if (gradeDe(g) != grade)
            continue;
        TModeloProdutos& m = modeloDe(g);
        // All columns are shown first, since a column hidden for an earlier result would otherwise
        // stay hidden at the same position.
        for (int c = 0; c < m.columnCount(); ++c)
            grade->setColumnHidden(c, false);
        auto esconde = [&](const char* campo) {
            // The lists do not all need to have each field; a name that is not found gives a
            // negative column and is skipped.
            const int c = m.Coluna(QString::fromLatin1(campo));
            if (c >= 0)
                grade->setColumnHidden(c, true);
        };
        // The description is what the counter reads: it gets the room, the unit only its two letters.
        const int letra = grade->fontMetrics().averageCharWidth();
        // With an average character 7 pixels wide, the description gets 42 * 7 + 12 = 306 pixels
        // and the unit 4 * 7 + 12 = 40.
        for (auto [campo, letras] : {std::pair{"CM_DES_PROD", 42}, {"CM_UNI_DAD", 4}}) {
            const int c = m.Coluna(QString::fromLatin1(campo));
            if (c >= 0)
                grade->setColumnWidth(c, letras * letra + 12);
        }
        // Hidden but still needed: the panel reads LOCAL and CM_APL_ICA from the model, so they
        // must stay in the query.
        esconde("LOCAL");
        esconde("CM_STA_TUS");
        esconde("CM_APL_ICA");
        if (g == TSeguida::Complementar)
            esconde("FABRICANTE");
        if (g == TSeguida::Principal || g == TSeguida::Similar) {
            // Purchase mode shows the purchase price and hides both selling prices. Otherwise the
            // purchase price is hidden, and CM_VAL_VRJ appears only when the configuration asks
            // for it.
            if (bEntraNF) {
                esconde("CM_VAL_VND");
                esconde("CM_VAL_VRJ");
            } else {
                esconde("CM_VAL_CMP");
                if (!bVenda2)
                    esconde("CM_VAL_VRJ");
            }
        }
    }
}

void TFrmPesqProdGeral::Filtra()
{
    TPesqProdGeral::TFiltro f = filtro();
    try {
        // Filling the model resets it, which already selects the first row and loads the related
        // lists before this call returns. The filter is passed as a variable because its
        // manufacturer is read back below.
        m_logica.Filtra(f, m_principal);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        // Leaving here also skips the equivalents and the loading of the layouts, so the next
        // search that succeeds does the first-time work.
        return;
    }
    // A manufacturer that names none goes back to "TODOS".
    escolheTexto(CmbFabricante, f.sFabricante);
    if (m_principal.rowCount() == 0)
        linhaPrincipal(); // otherwise the first row's arrival brought the related lists
    // With ChkEnter off a search runs at each keystroke, and moving the focus to the grid would
    // interrupt the typing.
    if (m_principal.rowCount() > 0 && ChkEnter->isChecked() && PgcPesquisa->currentIndex() == 0 && isVisible())
        wwDBGrid4->setFocus();
    // Stored layouts are applied once, after the first successful search, because the header has
    // no columns before it. The flag is set first and stays set if loading fails; from then on the
    // reset handler keeps the layout in memory, and done may store it.
    if (!bCarregouGrids) {
        bCarregouGrids = true;
        for (QTableView* g : {wwDBGrid4, wwDBGrid3}) {
            try {
                funcoes().PadraoGrid(g, objectName(), nomeLayout(g));
            } catch (const TErroBanco& e) {
                m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
            }
        }
    }
    // The equivalents read another table; they follow once the first rows are on the screen.
    QTimer::singleShot(0, this, &TFrmPesqProdGeral::FiltraEquivalentes);
}

// Runs from the event loop after Filtra has returned, so the filter is built anew from the
// controls. An error here leaves the main result on the screen.
void TFrmPesqProdGeral::FiltraEquivalentes()
{
    TPesqProdGeral::TFiltro f = filtro();
    try {
        m_logica.FiltraEquivalentes(f, m_equivalentes);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    escolheTexto(CmbFabricante, f.sFabricante);
    // The tick on the second tab tells the user that equivalents were found. It needs a search
    // text as well as rows: with an empty box the tab stays plain even if the list is full.
    const bool temTexto = !f.sTexto.trimmed().isEmpty();
    PgcPesquisa->setTabIcon(1, temTexto && m_equivalentes.rowCount() > 0 ? style()->standardIcon(QStyle::SP_DialogApplyButton)
                                                                          : QIcon());
    // When rows arrive, the row change has already redrawn the panel; this call also covers an
    // empty result, which would otherwise leave the previous product in it.
    if (temTexto && m_seguida == TSeguida::Equivalente)
        atualizaPainel();
}

void TFrmPesqProdGeral::linhaPrincipal()
{
    // Without a current row this is -1, and Campo is still called with it, so Campo has to accept
    // a row that does not exist; the product code then has to come out as 0.
    const int linha = wwDBGrid4->currentIndex().row();
    const int cod = m_principal.Campo(linha, QStringLiteral("CM_COD_EST")).toInt();
    try {
        // The similar products obey the filter on the screen, while the complementary ones depend
        // on the product code alone. Each call resets its model, which selects that list's first
        // row.
        m_logica.Similares(cod, filtro(), m_similares);
        m_logica.Complementares(cod, m_complementares);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    if (m_bAbas) { // the tabs' application and location always show the main product
        const int codPrincipal = m_principal.Campo(linha, QStringLiteral("CM_COD_EST")).toInt();
        EdtLocal->setText(m_principal.Campo(linha, QStringLiteral("LOCAL")).toString());
        mostraAplicacoes(codPrincipal, PnlAplicacao, LstAplicacao, MemAplicacao);
    }
    // Needed even though the related lists redraw the panel when they receive rows: it covers
    // empty lists and the case where the main grid is the one followed.
    atualizaPainel();
}

// Makes the panel follow another grid. It is reached from the tab changes and from a grid
// receiving focus, and m_seguida must be set before atualizaPainel, which reads it.
void TFrmPesqProdGeral::segue(TSeguida grade)
{
    m_seguida = grade;
    bBusca = grade == TSeguida::Principal;
    bEquiv = grade == TSeguida::Equivalente;
    // With tabs the application box belongs to the main product whatever grid is followed, so its
    // title stays the same. The equivalents have a panel of their own and leave this title alone.
    switch (m_bAbas ? TSeguida::Principal : grade) {
    case TSeguida::Principal: GrpAplicacao->setTitle(s("APLICAÇÃO")); break;
    case TSeguida::Similar: GrpAplicacao->setTitle(s("APLICAÇÃO DO SIMILAR SELECIONADO")); break;
    case TSeguida::Complementar: GrpAplicacao->setTitle(s("APLICAÇÃO DO COMPLEMENTAR SELECIONADO")); break;
    case TSeguida::Equivalente: break;
    }
    atualizaPainel();
}

void TFrmPesqProdGeral::mostraAplicacoes(int iCodEst, QStackedWidget* pnl, QListWidget* lst, QTextEdit* mem)
{
    QStringList linhas;
    // A code of 0 means no product, and the database is not asked. After an error the list is
    // still empty, so the controls below are cleared and do not keep the lines of the previous
    // product.
    if (iCodEst > 0) {
        try {
            linhas = m_logica.Aplicacoes(iCodEst);
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        }
    }
    lst->clear();
    lst->addItems(linhas);
    // Fewer than two lines read better as one text.
    mem->setPlainText(linhas.value(0));
    pnl->setCurrentWidget(linhas.size() < 2 ? static_cast<QWidget*>(mem) : lst);
}

void TFrmPesqProdGeral::atualizaPainel()
{
    // Model and row both come from m_seguida, so the location, the applications and the photo
    // belong to the same product.
    TModeloProdutos& m = modeloDe(m_seguida);
    const int linha = gradeDe(m_seguida)->currentIndex().row();
    const int cod = m.Campo(linha, QStringLiteral("CM_COD_EST")).toInt();
    const QString local = m.Campo(linha, QStringLiteral("LOCAL")).toString();
    // Each list has its own place to show: the equivalents use their page, and in tabbed mode a
    // similar product uses the fields under its grid. Without tabs the main, similar and
    // complementary grids share one panel.
    if (m_seguida == TSeguida::Equivalente) {
        EdtLocalEquiv->setText(local);
        mostraAplicacoes(cod, PnlAplicacaoEquiv, LstAplicacaoEquiv, MemAplicacaoEquiv);
    } else if (m_bAbas && m_seguida == TSeguida::Similar) {
        EdtLocalSimilar->setText(local);
        MemAplicacaoSimilar->setPlainText(m.Campo(linha, QStringLiteral("CM_APL_ICA")).toString());
    } else if (m_bAbas && m_seguida == TSeguida::Complementar) {
        // The tabs' application and location are the main product's.
    } else {
        EdtLocal->setText(local);
        mostraAplicacoes(cod, PnlAplicacao, LstAplicacao, MemAplicacao);
    }
    // The picture of the product under the cursor (CATFOTOS), the placeholder when it has none;
    // a file that cannot be read leaves the picture empty.
    ImgFoto->clear();
    // The path is kept in a member because LblAmpliarClick opens the same file in the larger
    // window.
    sArquivoFoto = FotoProd::ProcuraFoto(m.Campo(linha, QStringLiteral("CM_COD_ORG")).toString(),
                                         m.Campo(linha, QStringLiteral("CM_COD_FOR")).toString(),
                                         m.Campo(linha, QStringLiteral("CM_DES_PROD")).toString());
    const QPixmap foto(sArquivoFoto);
    // Scaled to the minimum size, not the current one, so the photo cannot make the label grow.
    // The proportions are kept: with a minimum of 160 x 120, a picture of 800 x 400 becomes 160 x
    // 80.
    if (!foto.isNull())
        ImgFoto->setPixmap(foto.scaled(ImgFoto->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmPesqProdGeral::EdtPesqReturn()
{
    Filtra();
    // Filtra moves the focus only when ChkEnter is on; after an explicit Enter it goes to the grid
    // in either case.
    if (m_principal.rowCount() > 0 && PgcPesquisa->currentIndex() == 0)
        wwDBGrid4->setFocus();
}

void TFrmPesqProdGeral::EdtPesqChange()
{
    // With ChkEnter on, typing waits for returnPressed; with it off, each edit searches at once.
    if (!ChkEnter->isChecked())
        Filtra();
}

void TFrmPesqProdGeral::ChkEnterClick()
{
    // The notice about speed appears only on switching to search while typing, not on switching
    // back.
    if (!ChkEnter->isChecked())
        m_p.Mensagens().Aviso(s("Dependendo da quantidade de produtos cadastrada no sistema a velocidade da pesquisa poderá ficar lenta."),
                              s("Aviso"));
}

// The subgroup list belongs to the group, so it is replaced and set to its first entry before the
// search. Otherwise the new group would be combined with a subgroup of the old one.
void TFrmPesqProdGeral::CmbGrupoChange()
{
    try {
        const QSignalBlocker bloqueio(CmbSubgrupo);
        CmbSubgrupo->clear();
        // The box was emptied before this call, so if it throws the box has no text and filtro
        // searches all subgroups.
        CmbSubgrupo->addItems(m_logica.Subgrupos(CmbGrupo->currentText()));
        CmbSubgrupo->setCurrentIndex(0);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    Filtra();
}

void TFrmPesqProdGeral::Image5Click()
{
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    // Leaving the supplier window without a choice keeps the supplier already in the filter and
    // does not search again.
    if (!f)
        return;
    m_iCodFornec = f->iCodFor;
    EdtFornecedor->setText(m_logica.NomeFornecedor(m_iCodFornec));
    Filtra();
}

void TFrmPesqProdGeral::BtnRemoveFornecClick()
{
    // Zero stands for no supplier in the filter.
    m_iCodFornec = 0;
    EdtFornecedor->clear();
    Filtra();
}

void TFrmPesqProdGeral::BtnCadProdClick()
{
    if (m_p.TemAutorizacao(20)) {
        const int linha = wwDBGrid4->currentIndex().row();
        // The register opens on the product under the cursor of the main grid, or gets 0 when no
        // row is current.
        const int iCodAbre = linha >= 0 && linha < m_principal.rowCount()
                                 ? m_principal.Campo(linha, QStringLiteral("CM_COD_EST")).toInt()
                                 : 0;
        if (QDialog* janela = Janelas::Cria(s("TFrmNovoCadProd"), m_p, this)) {
            // Properties are set before exec, which blocks until the register is closed.
            janela->setProperty("iCodAbre", iCodAbre);
            // The register's own ways into this finder are hidden while it is opened from here.
            for (const char* nome : {"Image3", "ImgLocProd", "Image4", "Image5"}) {
                // Looked up by name, so a window without one of these controls is simply left as
                // it is.
                if (auto* w = janela->findChild<QWidget*>(QString::fromLatin1(nome)))
                    w->setVisible(false);
            }
            // With the attribute on, exec would delete the window when it closes, and the delete
            // below would free it a second time.
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->exec();
            delete janela;
        } else {
            m_p.Mensagens().Aviso(Janelas::kIndisponivel, s("Aviso"));
        }
    }
    // Searches again in each case, so products changed in the register appear in the grid at once.
    Filtra();
}

void TFrmPesqProdGeral::LblAmpliarClick()
{
    if (sArquivoFoto.isEmpty())
        return;
    Janelas::AbreModal(s("TFrmMostraFoto"), m_p, this, {{"sArquivoFoto", sArquivoFoto}}, QString());
}

// Serves both the double click and Enter on a grid. The grid is mapped back to its TSeguida so
// that the product is read from the right model.
void TFrmPesqProdGeral::GradeDblClick(QTableView* grade)
{
    TSeguida g = TSeguida::Principal;
    if (grade == wwDBGrid3)
        g = TSeguida::Similar;
    else if (grade == wwDBGridComp)
        g = TSeguida::Complementar;
    else if (grade == wwDBGridEquiv)
        g = TSeguida::Equivalente;
    const TPesqProdGeral::TProduto produto = TPesqProdGeral::Produto(modeloDe(g), grade->currentIndex().row());
    TPesqProdGeral::TResultado r = TPesqProdGeral::TResultado::Nada;
    try {
        r = m_logica.Escolhe(produto, EdtPesq->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    switch (r) {
    // In this case the dialog closes with the product chosen. After an inclusion it stays open
    // with the search text selected, ready for the next product; a refusal leaves focus and text
    // where they were.
    case TPesqProdGeral::TResultado::Selecionado: accept(); return;
    case TPesqProdGeral::TResultado::Incluido:
    case TPesqProdGeral::TResultado::FocoPesquisa:
        EdtPesq->setFocus();
        EdtPesq->selectAll();
        return;
    case TPesqProdGeral::TResultado::Nada:
    case TPesqProdGeral::TResultado::Recusado: return;
    }
}

// The name under which a layout is stored. Purchase mode shows other price columns, so it has
// names of its own and the two layouts do not overwrite each other. An empty name means that the
// grid has no stored layout.
QString TFrmPesqProdGeral::nomeLayout(QTableView* grade) const
{
    if (grade == wwDBGrid4)
        return bEntraNF ? s("wwDBGrid4Compra") : s("wwDBGrid4");
    if (grade == wwDBGrid3)
        return bEntraNF ? s("wwDBGrid3Compra") : s("wwDBGrid3");
    return {};
}

TFrmFuncoes& TFrmPesqProdGeral::funcoes()
{
    // The instance shared through m_p is preferred. Failing that, one is created on first use and
    // used again by later calls.
    if (m_p.FP1)
        return *m_p.FP1;
    if (!m_funcoes)
        m_funcoes = new TFrmFuncoes(m_p, this);
    return *m_funcoes;
}

void TFrmPesqProdGeral::RestauraPadraoClick(const QString& sGrid)
{
    if (!m_p.Mensagens().Pergunta(s("Essa janela será fechada. Deseja continuar?"), s("Pergunta")))
        return;
    try {
        // In every mode the list-mode name: the purchase-mode layouts stay.
        funcoes().RestauraPadraoGrid(sGrid == QLatin1String("wwDBGrid3") ? wwDBGrid3 : wwDBGrid4, objectName(), sGrid);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    // Must be set before accept, which calls done: otherwise done would save the layout still on
    // the screen over the one just restored.
    bNaoGuardaPadrao = true;
    accept();
}

void TFrmPesqProdGeral::done(int r)
{
    // Accepting and rejecting both pass through here, so this is the one place where layouts are
    // saved. It is skipped if none was loaded, if the user has just restored the default, or
    // without access to 190.
    if (bCarregouGrids && !bNaoGuardaPadrao && m_p.TemAutorizacaoAcesso(190)) {
        for (QTableView* g : {wwDBGrid4, wwDBGrid3}) {
            try {
                funcoes().GuardaPadraoGrid(g, objectName(), nomeLayout(g), true);
            } catch (const TErroBanco& e) {
                m_p.RegistraLOGERRO(s("GRADE"), e.Mensagem()); // a layout not saved is no reason to stay open
            }
        }
    }
    // In list mode the result is Accepted even when the window was rejected, because the products
    // were already taken one by one. In selection mode the real result is passed on.
    QDialog::done(bSeleciona ? r : QDialog::Accepted);
}

QVariant TFrmPesqProdGeral::Escolha() const
{
    // List mode returns what was picked so far, in whatever way the window was closed.
    if (!bSeleciona)
        return QVariant::fromValue(m_logica.Escolhidos());
    // Accepted alone is not enough, since Esc accepts too; a negative code counts as no choice and
    // gives an invalid QVariant.
    return result() == QDialog::Accepted && m_logica.Selecionado() >= 0 ? QVariant(m_logica.Selecionado()) : QVariant();
}

void TFrmPesqProdGeral::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject on Esc, so the key is taken before it gets there.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        accept(); // Esc closes with OK
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Marked as handled and dropped, so that Enter in a field searches without also closing
        // the window or pressing a button.
        e->accept(); // no default button
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmPesqProdGeral::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* grade = qobject_cast<QTableView*>(objeto);
    if (grade && (grade == wwDBGrid4 || grade == wwDBGrid3 || grade == wwDBGridComp || grade == wwDBGridEquiv)) {
        // Not consumed: segue changes what the panel shows, and the grid still handles its focus
        // as usual.
        if (evento->type() == QEvent::FocusIn) {
            segue(grade == wwDBGrid4   ? TSeguida::Principal
                  : grade == wwDBGrid3 ? TSeguida::Similar
                  : grade == wwDBGridComp ? TSeguida::Complementar
                                          : TSeguida::Equivalente);
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                GradeDblClick(grade);
                // Consumed, so the grid does not act on the same key after the product was chosen,
                // when the dialog may already be closing.
                return true;
            }
        }
    }
    // Index 0 is the entry for all groups and -1 an unset box; both mean that there is no group to
    // take subgroups from.
    if (objeto == CmbSubgrupo && CmbGrupo->currentIndex() <= 0) {
        // Entering the box (by mouse the focus comes first) is refused with the notice; the
        // click that follows opens nothing.
        if (evento->type() == QEvent::FocusIn || (evento->type() == QEvent::MouseButtonPress && !m_bAvisouSubgrupo)) {
            m_p.Mensagens().Aviso(s("Selecione um grupo antes de selecionar um subgrupo."), s("Aviso"));
            // A click on the box brings FocusIn first, which gives the notice and sets the flag;
            // the press that follows finds it set, clears it and is swallowed without a second
            // notice. A press that comes without a focus change gives the notice itself.
            m_bAvisouSubgrupo = evento->type() == QEvent::FocusIn;
            CmbGrupo->setFocus();
            return true;
        }
        if (evento->type() == QEvent::MouseButtonPress) {
            m_bAvisouSubgrupo = false;
            return true;
        }
    }
    if (objeto == CmbGrupo && evento->type() == QEvent::FocusIn) {
        // Groups registered meanwhile are offered at once.
        try {
            // enche keeps the chosen group and blocks signals, so refreshing the list neither
            // changes the filter nor starts a search.
            enche(CmbGrupo, m_logica.Grupos());
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        }
    }
    if (objeto == ImgFoto && evento->type() == QEvent::MouseButtonDblClick) {
        LblAmpliarClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
