/*
 * Edits the list of products that can replace the one in iCodEst. The upper grid is a product
 * search driven by Filtra(), the lower one is the stored list read by carregaLista(), and
 * adiciona() is the one way from the first to the second, whether by button, double click, drag or
 * the search window. Database work is passed to TentaCadastro() as lambdas. The product is loaded
 * on showing, not in the constructor, so iCodEst has to be set before the window is shown. A
 * double click on a similar closes the window and leaves its code in iCodEstAbrir.
 */
#include "products/FrmCadSimilar.h"

#include "database/ErroBanco.h"
#include "products/CadSimilar.h"
#include "products/Complementares.h"
#include "products/PainelComplementares.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

REGISTRA_JANELA(TFrmCadSimilar);

namespace {
// A read-only box: the product data here is for viewing and is changed only by choosing another
// product.
QLineEdit* campo(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    return e;
}
} // namespace

// Runs the hook, if one is set, before the list drops down, so the user sees the entries it has
// just loaded.
void TComboRecarrega::showPopup()
{
    if (AoAbrir)
        AoAbrir();
    QComboBox::showPopup();
}

TFrmCadSimilar::TFrmCadSimilar(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(new TCadSimilar(principal))
{
    setWindowTitle(s("CADASTRO DE PRODUTOS SIMILARES"));
    m_p.LigaPrevineFormHide(this);
    auto* raiz = new QVBoxLayout(this);

    GrpProduto = cria<QGroupBox>(this, "GrpProduto");
    GrpProduto->setTitle(s("PRODUTO"));
    auto* gp = new QGridLayout(GrpProduto);
    EdtDesProd = campo(GrpProduto, "EdtDesProd");
    EdtUniDad = campo(GrpProduto, "EdtUniDad");
    EdtCodAut = campo(GrpProduto, "EdtCodAut");
    EdtCodFor = campo(GrpProduto, "EdtCodFor");
    EdtCodBar = campo(GrpProduto, "EdtCodBar");
    EdtFabricante = campo(GrpProduto, "EdtFabricante");
    ImgLocProd = cria<QToolButton>(GrpProduto, "ImgLocProd");
    ImgLocProd->setText(s("..."));
    ImgLocProd->setToolTip(s("Escolher outro produto"));
    gp->addWidget(new QLabel(s("Descrição do Produto"), GrpProduto), 0, 0);
    gp->addWidget(EdtDesProd, 1, 0, 1, 3);
    gp->addWidget(ImgLocProd, 1, 3);
    gp->addWidget(new QLabel(s("Unid."), GrpProduto), 0, 4);
    gp->addWidget(EdtUniDad, 1, 4);
    gp->addWidget(new QLabel(s("Cód. Loja"), GrpProduto), 2, 0);
    gp->addWidget(EdtCodAut, 3, 0);
    gp->addWidget(new QLabel(s("Cód. Fabricante"), GrpProduto), 2, 1);
    gp->addWidget(EdtCodFor, 3, 1);
    gp->addWidget(new QLabel(s("Cód. Barras"), GrpProduto), 2, 2);
    gp->addWidget(EdtCodBar, 3, 2);
    gp->addWidget(new QLabel(s("Fabricante"), GrpProduto), 2, 3, 1, 2);
    gp->addWidget(EdtFabricante, 3, 3, 1, 2);
    LblExplicacao = cria<QLabel>(GrpProduto, "LblExplicacao");
    LblExplicacao->setWordWrap(true);
    LblExplicacao->setText(s("Essa janela é usada para DEFINIR PRODUTOS que também podem ser utilizados no lugar do PRODUTO "
                             "escolhido, em caso desse estar em falta no estoque, ou, se o cliente desejar um PRODUTO paralelo "
                             "com a mesma funcionalidade."));
    gp->addWidget(LblExplicacao, 4, 0, 1, 5);
    raiz->addWidget(GrpProduto);

    GrpPesquisa = cria<QGroupBox>(this, "GrpPesquisa");
    GrpPesquisa->setTitle(s("PESQUISAR PRODUTOS"));
    auto* lp = new QVBoxLayout(GrpPesquisa);
    auto* filtros = new QHBoxLayout;
    EdtPesquisa = cria<QLineEdit>(GrpPesquisa, "EdtPesquisa");
    CmbMontadora = cria<TComboRecarrega>(GrpPesquisa, "CmbMontadora");
    // The makers are read again each time the list is opened.
    CmbMontadora->AoAbrir = [this] { carregaMontadoras(); };
    CmbVeiculo = cria<QComboBox>(GrpPesquisa, "CmbVeiculo");
    BtnTodos = cria<QPushButton>(GrpPesquisa, "BtnTodos");
    BtnTodos->setText(s("Todos"));
    ImgPesqProd = cria<QToolButton>(GrpPesquisa, "ImgPesqProd");
    ImgPesqProd->setText(s("..."));
    ImgPesqProd->setToolTip(s("Pesquisar produto"));
    ImgAjuda = cria<QToolButton>(GrpPesquisa, "ImgAjuda");
    ImgAjuda->setText(s("?"));
    filtros->addWidget(new QLabel(s("Pesquisa"), GrpPesquisa));
    filtros->addWidget(EdtPesquisa, 2);
    filtros->addWidget(ImgPesqProd);
    filtros->addWidget(ImgAjuda);
    filtros->addWidget(new QLabel(s("Montadora"), GrpPesquisa));
    filtros->addWidget(CmbMontadora, 1);
    filtros->addWidget(new QLabel(s("Veículo"), GrpPesquisa));
    filtros->addWidget(CmbVeiculo, 1);
    filtros->addWidget(BtnTodos);
    lp->addLayout(filtros);
    DBGridProdutos = cria<TGradeProdutos>(GrpPesquisa, "DBGridProdutos");
    // This grid is the source of the drag and the lower one the target; the code travels in
    // iCodTrans, not in the drop signal.
    DBGridProdutos->bArrasta = true;
    // The model is set on the grid once; each search later replaces the query inside it.
    QryProdutos = new TModeloGradeProdutos(this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    DBGridProdutos->setModel(QryProdutos);
    lp->addWidget(DBGridProdutos, 1);
    auto* rodape = new QHBoxLayout;
    LblDica = cria<QLabel>(GrpPesquisa, "LblDica");
    LblDica->setWordWrap(true);
    LblDica->setText(s("DICA: Clique e arraste o PRODUTO para a grade de SIMILARES, abaixo, para acrescentá-lo à lista de SIMILARES."));
    BtnInserir = cria<QPushButton>(GrpPesquisa, "BtnInserir");
    BtnInserir->setText(s("Inserir selecionado na lista de SIMILARES"));
    rodape->addWidget(LblDica, 1);
    rodape->addWidget(BtnInserir);
    lp->addLayout(rodape);
    raiz->addWidget(GrpPesquisa, 1);

    GrpSimilares = cria<QGroupBox>(this, "GrpSimilares");
    GrpSimilares->setTitle(s("LISTA DE SIMILARES"));
    auto* ls = new QVBoxLayout(GrpSimilares);
    DBGridSimilares = cria<TGradeProdutos>(GrpSimilares, "DBGridSimilares");
    DBGridSimilares->bRecebe = true;
    DBGridSimilares->setAcceptDrops(true);
    DBGridSimilares->setToolTip(s("Duplo clique para visualizar o cadastro do produto similar"));
    DBGridSimilares->setContextMenuPolicy(Qt::CustomContextMenu);
    QrySimilares = new TModeloGradeProdutos(this);
    QrySimilares->setObjectName(QStringLiteral("QrySimilares"));
    DBGridSimilares->setModel(QrySimilares);
    ls->addWidget(DBGridSimilares, 1);
    PopSimilares = new QMenu(this);
    PopSimilares->setObjectName(QStringLiteral("PopSimilares"));
    Excluiritemdalista1 = PopSimilares->addAction(s("Excluir item da lista"));
    Excluiritemdalista1->setObjectName(QStringLiteral("Excluiritemdalista1"));
    LblNota = cria<QLabel>(GrpSimilares, "LblNota");
    LblNota->setWordWrap(true);
    LblNota->setText(s("Para excluir um PRODUTO da lista de SIMILARES basta clicar sobre ele com o botão direito do mouse e "
                       "escolher: EXCLUIR ITEM DA LISTA"));
    ls->addWidget(LblNota);
    raiz->addWidget(GrpSimilares, 1);
    resize(1000, 720);

    // Turns typed text into capitals. setText() moves the cursor to the end, so its position is
    // put back: typing "b" between A and C gives "AbC", then "ABC" with the cursor still after the
    // B. setText() does not emit textEdited, so the lambda is not called again.
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = EdtPesquisa->cursorPosition();
            EdtPesquisa->setText(t.toUpper());
            EdtPesquisa->setCursorPosition(pos);
        }
    });
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] {
        if (!EdtPesquisa->text().trimmed().isEmpty())
            Filtra();
    });
    connect(BtnInserir, &QPushButton::clicked, this, &TFrmCadSimilar::BtnInserirClick);
    connect(DBGridProdutos, &QAbstractItemView::doubleClicked, this, &TFrmCadSimilar::DBGridProdutosDblClick);
    // Remembers the product when the drag starts, for DBGridSimilaresDragDrop() to use when it
    // ends.
    connect(DBGridProdutos, &TGradeProdutos::ArrastoIniciado, this, [this](int iCod) { iCodTrans = iCod; });
    connect(DBGridSimilares, &TGradeProdutos::Soltou, this, &TFrmCadSimilar::DBGridSimilaresDragDrop);
    connect(DBGridSimilares, &QAbstractItemView::doubleClicked, this, &TFrmCadSimilar::DBGridSimilaresDblClick);
    // The point arrives in viewport coordinates, so it is the viewport, not the grid, that maps it
    // to the screen.
    connect(DBGridSimilares, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopSimilares->popup(DBGridSimilares->viewport()->mapToGlobal(p)); });
    connect(Excluiritemdalista1, &QAction::triggered, this, &TFrmCadSimilar::Excluiritemdalista1Click);
    connect(ImgPesqProd, &QToolButton::clicked, this, &TFrmCadSimilar::ImgPesqProdClick);
    connect(ImgLocProd, &QToolButton::clicked, this, &TFrmCadSimilar::ImgLocProdClick);
    connect(ImgAjuda, &QToolButton::clicked, this, &TFrmCadSimilar::ImgAjudaClick);
    connect(CmbMontadora, &QComboBox::activated, this, &TFrmCadSimilar::CmbMontadoraChange);
    connect(CmbVeiculo, &QComboBox::activated, this, &TFrmCadSimilar::CmbVeiculoChange);
    connect(BtnTodos, &QPushButton::clicked, this, &TFrmCadSimilar::BtnTodosClick);

    TentaCadastro(m_p, [&] {
        m_mudandoFiltros = true;
        CmbMontadora->addItems(m_logica->Montadoras());
        m_mudandoFiltros = false;
        // The blank vehicle carries -1, so a code above 0 means that a vehicle is chosen.
        CmbVeiculo->addItem(QString(), -1);
        for (const TCadSimilar::TModelo& m : m_logica->Modelos())
            CmbVeiculo->addItem(m.sNome, m.iCodVec);
    });
    // A first search with the filters as they start, so the upper grid is not left without a
    // query.
    Filtra();
}

// m_logica is a plain pointer created in the constructor, without a Qt parent, so it is released
// here.
TFrmCadSimilar::~TFrmCadSimilar()
{
    delete m_logica;
}

// Reads the product and its list on each showing, so a window shown again with another iCodEst
// does not keep the earlier data.
void TFrmCadSimilar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    carregaProduto();
}

// Passes the code to the rules object, fills the read-only boxes and then reloads the similars,
// which belong to this product.
void TFrmCadSimilar::carregaProduto()
{
    m_logica->iCodEst = iCodEst;
    TentaCadastro(m_p, [&] {
        TCadSimilar::TProduto p;
        m_logica->LeProduto(iCodEst, p);
        EdtDesProd->setText(p.sDescricao);
        EdtUniDad->setText(p.sUnidade);
        EdtCodAut->setText(p.sCodAut);
        EdtCodFor->setText(p.sCodFor);
        EdtCodBar->setText(p.sCodBar);
        EdtFabricante->setText(p.sFabricante);
    });
    carregaLista();
}

void TFrmCadSimilar::carregaLista()
{
    TentaCadastro(m_p, [&] {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(TCadSimilar::SqlLista());
        // The list is selected by the product being edited, the parent in each pair.
        q.bindValue(QStringLiteral(":CODPAI"), iCodEst);
        Executa(q);
        // The query is executed before it is moved into the model, and q must not be used after
        // that. Titles and the hidden column come next because they need the columns of the
        // result.
        QrySimilares->setQuery(std::move(q));
        TComplementares::TitulosGrade(QrySimilares);
        DBGridSimilares->hideColumn(0);
    });
}

void TFrmCadSimilar::Filtra()
{
    TentaCadastro(m_p, [&] {
        QVariantMap parametros;
        // SqlFiltra() returns the statement and also fills parametros, so the two must be used
        // together. A blank vehicle goes in as -1.
        const QString sql = TCadSimilar::SqlFiltra(EdtPesquisa->text(), CmbMontadora->currentText(),
                                                   CmbVeiculo->currentData().toInt(), parametros);
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(sql);
        // The map keys come without the colon that the placeholders have: a key X is bound as
        // ":X".
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        Executa(q);
        QryProdutos->setQuery(std::move(q));
        TComplementares::TitulosGrade(QryProdutos);
        DBGridProdutos->hideColumn(0);
    });
}

// Adds one product to the similars of iCodEst. Codes of 0 or less mean that nothing is selected
// and are ignored.
void TFrmCadSimilar::adiciona(int iCodSim)
{
    if (iCodSim <= 0)
        return;
    iCodTrans = iCodSim;
    m_logica->iCodEst = iCodEst;
    // Starts false and takes the answer of Adiciona() inside the lambda, so the grid is read again
    // only when the product was really added.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->Adiciona(iCodSim); });
    if (ok)
        carregaLista();
}

void TFrmCadSimilar::BtnInserirClick()
{
    adiciona(DBGridProdutos->CodEstAtual());
}

void TFrmCadSimilar::DBGridProdutosDblClick()
{
    adiciona(DBGridProdutos->CodEstAtual());
}

void TFrmCadSimilar::DBGridSimilaresDragDrop()
{
    // Uses the code kept when the drag began, not the row current at the time of the drop.
    adiciona(iCodTrans);
}

// Shared by two buttons with different ends: one adds the chosen product to the list, the other
// makes it the product being edited. Both take a code of 0 or less as no choice.
int TFrmCadSimilar::pesquisaProduto()
{
    return PesquisaProdutoSelecao(m_p, this, true);
}

void TFrmCadSimilar::ImgPesqProdClick()
{
    const int iCod = pesquisaProduto();
    if (iCod > 0)
        adiciona(iCod);
}

void TFrmCadSimilar::ImgLocProdClick()
{
    const int iCod = pesquisaProduto();
    if (iCod <= 0)
        return;
    // The new code must be stored first, as carregaProduto() reads both the product and its
    // similars from iCodEst.
    iCodEst = iCod;
    carregaProduto();
}

void TFrmCadSimilar::ImgAjudaClick()
{
    QToolTip::showText(EdtPesquisa->mapToGlobal(QPoint(0, EdtPesquisa->height())),
                       s("INFORMAÇÃO:\nPara pesquisar por códigos e/ou descrição\ndigite o texto a ser pesquisado e tecle ENTER"),
                       EdtPesquisa);
}

void TFrmCadSimilar::Excluiritemdalista1Click()
{
    const int iCodSim = DBGridSimilares->CodEstAtual();
    // The rules object has its own copy of the code, so it is brought up to date before the
    // removal.
    m_logica->iCodEst = iCodEst;
    if (iCodSim > 0)
        TentaCadastro(m_p, [&] { m_logica->Remove(iCodSim); });
    // Runs even when no row was selected, so the grid then simply shows the stored list again.
    carregaLista();
}

void TFrmCadSimilar::DBGridSimilaresDblClick()
{
    const int iCodSim = DBGridSimilares->CodEstAtual();
    if (iCodSim <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado para abrir na janela: CADASTRO DE PRODUTOS."), QStringLiteral("Aviso"));
        return;
    }
    // Set before accept(), so the code is already there when the dialog returns.
    iCodEstAbrir = iCodSim;
    accept();
}

// Reloads the makers without losing the chosen one, which is found again by its text; if it is no
// longer listed, the first entry is selected. The flag keeps the two filter slots from acting
// meanwhile.
void TFrmCadSimilar::carregaMontadoras()
{
    // The model list may have gained makers meanwhile; the chosen one stays chosen.
    const QString atual = CmbMontadora->currentText();
    m_mudandoFiltros = true;
    TentaCadastro(m_p, [&] {
        // Read before the box is cleared: if the read throws, clear() is not reached and the old
        // entries stay.
        const QStringList montadoras = m_logica->Montadoras();
        CmbMontadora->clear();
        CmbMontadora->addItems(montadoras);
        CmbMontadora->setCurrentIndex(qMax(0, CmbMontadora->findText(atual)));
    });
    m_mudandoFiltros = false;
}

void TFrmCadSimilar::CmbMontadoraChange()
{
    if (m_mudandoFiltros)
        return;
    // A model of another maker no longer fits the filter.
    const int iCodVec = CmbVeiculo->currentData().toInt();
    // With a vehicle of maker A chosen, picking maker B, or a blank maker, clears the vehicle;
    // picking A again keeps it. If the vehicle is no longer among the models, montadora stays
    // empty and is compared as such.
    if (iCodVec > 0) {
        QString montadora;
        TentaCadastro(m_p, [&] {
            for (const TCadSimilar::TModelo& m : m_logica->Modelos())
                if (m.iCodVec == iCodVec)
                    montadora = m.sMontadora;
        });
        // setCurrentIndex() does not emit activated, so this does not call CmbVeiculoChange(), and
        // the search runs once, below.
        if (montadora != CmbMontadora->currentText())
            CmbVeiculo->setCurrentIndex(0);
    }
    Filtra();
}

// Choosing a vehicle also selects its maker, so that the two filters agree. The blank vehicle
// matches no model code and leaves the maker as it is.
void TFrmCadSimilar::CmbVeiculoChange()
{
    if (m_mudandoFiltros)
        return;
    const int iCodVec = CmbVeiculo->currentData().toInt();
    // The makers are reloaded first, so that a newly added one can be found by its name below; one
    // not found selects the first entry.
    carregaMontadoras();
    TentaCadastro(m_p, [&] {
        for (const TCadSimilar::TModelo& m : m_logica->Modelos())
            if (m.iCodVec == iCodVec)
                CmbMontadora->setCurrentIndex(qMax(0, CmbMontadora->findText(m.sMontadora)));
    });
    Filtra();
}

// Puts both boxes back on their first entry and searches once. The text in EdtPesquisa is not
// cleared and still takes part in the search.
void TFrmCadSimilar::BtnTodosClick()
{
    m_mudandoFiltros = true;
    CmbVeiculo->setCurrentIndex(0);
    CmbMontadora->setCurrentIndex(0);
    m_mudandoFiltros = false;
    Filtra();
}
