/*
 * Lets the user search products in one grid and add them to the current product's list of
 * complements in the other. A product is added by double click, by dragging it across or through
 * the finder window; each way ends in TComplementares, and the list is read again only if that
 * answers true. A drag hands its product over through m_logica->iCodTrans, set when the drag
 * starts and read at the drop, not through the dropped data. Carrega sets the product whose list
 * the later steps work on.
 */
#include "products/PainelComplementares.h"

#include "ui/Grades.h"

#include "database/ErroBanco.h"
#include "products/Complementares.h"
#include "products/PainelCodigosFornec.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QMouseEvent>

#include <QDialog>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Format name shared by the drag's start and the two checks on the receiving side; it keeps
// dragged text or files out of the list.
const char* kMimeProduto = "application/x-quellox-produto";
} // namespace

// Gives -1 when the finder closes without a choice, so a caller must test for a positive code
// before using it.
int PesquisaProdutoSelecao(TDMPrincipal& principal, QWidget* pai, bool bFiltraDestinacao)
{
    // The finder's hint label (Label8) is emptied by the finder itself in selection mode.
    return Janelas::AbreEscolha(QStringLiteral("TFrmPesqProdGeral"), principal, pai,
                                {{"bSeleciona", true}, {"bEntraNF", false}, {"bFiltraDestinacao", bFiltraDestinacao}, {"bFiltraValor", false}})
        .Escolha<int>()
        .value_or(-1);
}

// ---- product grid ---------------------------------------------------------------------------------

TGradeProdutos::TGradeProdutos(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, since a drag or a double click carries a single product code.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void TGradeProdutos::setModel(QAbstractItemModel* modelo)
{
    QTableView::setModel(modelo);
    LarguraPelosTitulos(this, QString::fromUtf8("Descrição"));
}

// Reads the code from column 0, so each query shown in this grid must select it first. The panel
// hides that column, but hiding concerns the view only and the model still answers. The result is
// -1 without a current row and 0 for a null code; callers test for more than 0.
int TGradeProdutos::CodEstAtual() const
{
    const QModelIndex i = currentIndex();
    if (!model() || !i.isValid())
        return -1;
    return model()->index(i.row(), 0).data().toInt();
}

// The base class goes first because it makes the clicked row current; CodEstAtual would otherwise
// answer for the row selected before.
void TGradeProdutos::mousePressEvent(QMouseEvent* e)
{
    QTableView::mousePressEvent(e);
    m_pressionado = bArrasta && CodEstAtual() > 0;
    m_inicio = e->position().toPoint();
}

// Starts a drag once the mouse has gone far enough from the press point, measured as horizontal
// plus vertical distance. With a drag distance of 10, a press at (100,50) and a move to (104,53)
// gives 4+3=7, an ordinary move; (106,55) gives 6+5=11 and the drag begins.
void TGradeProdutos::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pressionado || e->buttons() == Qt::NoButton
        || (e->position().toPoint() - m_inicio).manhattanLength() < QApplication::startDragDistance()) {
        QTableView::mouseMoveEvent(e);
        return;
    }
    // Cleared before the drag, since exec takes over the mouse until the drop and the next move
    // must not start a second drag.
    m_pressionado = false;
    const int iCodEst = CodEstAtual();
    // Must precede exec, which returns only after the drop: the slot connected to Soltou reads the
    // code that this signal stores.
    emit ArrastoIniciado(iCodEst);
    auto* drag = new QDrag(this);
    auto* dados = new QMimeData;
    dados->setData(QString::fromLatin1(kMimeProduto), QByteArray::number(iCodEst));
    drag->setMimeData(dados);
    drag->exec(Qt::CopyAction);
}

void TGradeProdutos::dragEnterEvent(QDragEnterEvent* e)
{
    // Only rows dragged from a product grid are taken.
    if (bRecebe && e->mimeData()->hasFormat(QString::fromLatin1(kMimeProduto)) && qobject_cast<TGradeProdutos*>(e->source()))
        e->acceptProposedAction();
    else
        e->ignore();
}

// The source is not tested again, as moves follow only an accepted enter. The base class is not
// called because it would leave the decision to the model, which does not know this format.
void TGradeProdutos::dragMoveEvent(QDragMoveEvent* e)
{
    if (bRecebe && e->mimeData()->hasFormat(QString::fromLatin1(kMimeProduto)))
        e->acceptProposedAction();
    else
        e->ignore();
}

// The signal carries no product; the receiver already has the code from ArrastoIniciado.
void TGradeProdutos::dropEvent(QDropEvent* e)
{
    if (!bRecebe)
        return;
    e->acceptProposedAction();
    emit Soltou();
}

// Nulls stay blank instead of turning into zero. Column 0 passes unformatted, which CodEstAtual
// needs to turn it into a number.
QVariant TModeloGradeProdutos::data(const QModelIndex& indice, int papel) const
{
    // Columns of TComplementares::ColunasGrade: 3 the stock, 4 the sale price.
    if (papel == Qt::DisplayRole && (indice.column() == 3 || indice.column() == 4)) {
        const QVariant v = QSqlQueryModel::data(indice, papel);
        return v.isNull() ? QVariant() : QVariant(Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble()));
    }
    return QSqlQueryModel::data(indice, papel);
}

// ---- panel ---------------------------------------------------------------------------------------

TPainelComplementares::TPainelComplementares(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_p(principal), m_logica(new TComplementares(principal))
{
    setObjectName(QStringLiteral("PainelComplementares"));
    // Looks at the panel's member at call time, so it can be set later; while unset, the answer is
    // false.
    m_logica->ProdutoEmInsercao = [this] { return ProdutoEmInsercao && ProdutoEmInsercao(); };
    m_logica->PesquisaProduto = [this] { return PesquisaProdutoSelecao(m_p, this, true); };

    auto* raiz = new QVBoxLayout(this);
    GrpPesquisa = cria<QGroupBox>(this, "GrpPesquisa");
    GrpPesquisa->setTitle(s("PESQUISAR PRODUTOS"));
    auto* layPesq = new QVBoxLayout(GrpPesquisa);
    auto* linha = new QHBoxLayout;
    auto* lbl = new QLabel(s("Pesquisa por códigos e descrição"), GrpPesquisa);
    EdtPesqComp = cria<QLineEdit>(GrpPesquisa, "EdtPesqComp");
    auto* lblEnter = new QLabel(s("<enter>"), GrpPesquisa);
    ImgPesqProdComp = cria<QToolButton>(GrpPesquisa, "ImgPesqProdComp");
    ImgPesqProdComp->setText(s("..."));
    ImgPesqProdComp->setToolTip(s("Pesquisar produto"));
    linha->addWidget(lbl);
    linha->addWidget(EdtPesqComp, 1);
    linha->addWidget(lblEnter);
    linha->addWidget(ImgPesqProdComp);
    layPesq->addLayout(linha);
    DBGridBuscaComp = cria<TGradeProdutos>(GrpPesquisa, "DBGridBuscaComp");
    DBGridBuscaComp->bArrasta = true;
    QryBuscaComp = new TModeloGradeProdutos(this);
    QryBuscaComp->setObjectName(QStringLiteral("QryBuscaComp"));
    DBGridBuscaComp->setModel(QryBuscaComp);
    layPesq->addWidget(DBGridBuscaComp);
    LblDica = cria<QLabel>(GrpPesquisa, "LblDica");
    LblDica->setText(s("DICA: Clique e arraste o PRODUTO para a grade de PRODUTOS COMPLEMENTARES, para acrescentá-lo à lista de COMPLEMENTARES."));
    LblDica->setWordWrap(true);
    layPesq->addWidget(LblDica);
    raiz->addWidget(GrpPesquisa, 1);

    GrpLista = cria<QGroupBox>(this, "GrpLista");
    GrpLista->setTitle(s("LISTA DE PRODUTOS COMPLEMENTARES"));
    auto* layLista = new QVBoxLayout(GrpLista);
    DbGridSimilar = cria<TGradeProdutos>(GrpLista, "DbGridSimilar");
    DbGridSimilar->bRecebe = true;
    // Needed besides bRecebe: without it Qt sends the grid no drag events, and the handlers that
    // test bRecebe would not run.
    DbGridSimilar->setAcceptDrops(true);
    QryComplementares = new TModeloGradeProdutos(this);
    QryComplementares->setObjectName(QStringLiteral("QryComplementares"));
    DbGridSimilar->setModel(QryComplementares);
    layLista->addWidget(DbGridSimilar);
    raiz->addWidget(GrpLista, 1);

    // setText does not emit textEdited, so the change to capitals does not call itself; the cursor
    // is put back because setText moves it to the end.
    connect(EdtPesqComp, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int pos = EdtPesqComp->cursorPosition();
            EdtPesqComp->setText(m);
            EdtPesqComp->setCursorPosition(pos);
        }
    });
    // Enter on a blank text does nothing, so the rows of the last search stay in view.
    connect(EdtPesqComp, &QLineEdit::returnPressed, this, [this] {
        if (!EdtPesqComp->text().trimmed().isEmpty())
            FiltraComplementares();
    });
    connect(ImgPesqProdComp, &QToolButton::clicked, this, &TPainelComplementares::ImgPesqProdCompClick);
    connect(DBGridBuscaComp, &QAbstractItemView::doubleClicked, this, &TPainelComplementares::DBGridBuscaCompDblClick);
    connect(DBGridBuscaComp, &TGradeProdutos::ArrastoIniciado, this, [this](int iCodEst) { m_logica->iCodTrans = iCodEst; });
    connect(DbGridSimilar, &TGradeProdutos::Soltou, this, &TPainelComplementares::DbGridSimilarDragDrop);
}

TPainelComplementares::~TPainelComplementares()
{
    // TComplementares is created without a parent, so the panel has to free it.
    delete m_logica;
}

// The logic gets the new product before recarregaLista, which binds CodEst(). The full product
// listing is read on the first call only; on later calls the search rows stay while the search
// text is cleared.
void TPainelComplementares::Carrega(int iCodEst)
{
    m_logica->Carrega(iCodEst);
    EdtPesqComp->clear();
    // The search grid lists every product until a search narrows it.
    if (!m_buscaAberta) {
        // Set before the query runs, so the full listing is tried once, whether or not it
        // succeeds.
        m_buscaAberta = true;
        TentaCadastro(m_p, [&] {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("SELECT %1 FROM TAB_CAD_PROD P ORDER BY P.CM_DES_PROD").arg(TComplementares::ColunasGrade()));
            Executa(q);
            QryBuscaComp->setQuery(std::move(q));
            TComplementares::TitulosGrade(QryBuscaComp);
            // Hidden only after setQuery, because the model has no columns before its first query
            // and there would be nothing to hide.
            DBGridBuscaComp->hideColumn(0);
        });
    }
    recarregaLista();
}

// Runs the whole query again after an addition, since a query model is read-only and cannot take a
// new row.
void TPainelComplementares::recarregaLista()
{
    TentaCadastro(m_p, [&] {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(TComplementares::SqlLista());
        q.bindValue(QStringLiteral(":CODPAI"), m_logica->CodEst());
        Executa(q);
        QryComplementares->setQuery(std::move(q));
        TComplementares::TitulosGrade(QryComplementares);
        DbGridSimilar->hideColumn(0);
    });
}

// Gives the register the chance to settle its pending changes first; the search then runs whatever
// comes of that.
void TPainelComplementares::FiltraComplementares()
{
    if (VerificaSalvarRegistro)
        VerificaSalvarRegistro();
    // Also set here, so that a search made before the first Carrega is not replaced by the full
    // listing.
    m_buscaAberta = true;
    TentaCadastro(m_p, [&] {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(TComplementares::SqlPesquisa());
        // The pattern is bound as a value, so a quote in the typed text stays part of the search
        // and does not end the SQL string.
        q.bindValue(QStringLiteral(":PADRAO"), TComplementares::PadraoPesquisa(EdtPesqComp->text()));
        Executa(q);
        QryBuscaComp->setQuery(std::move(q));
        TComplementares::TitulosGrade(QryBuscaComp);
        DBGridBuscaComp->hideColumn(0);
    });
}

// ok stays false if the call does not finish, and the list is then not read again.
void TPainelComplementares::ImgPesqProdCompClick()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->AdicionaPesquisa(); });
    if (ok)
        recarregaLista();
}

// A double click needs a row with a positive code. TOrigem tells Adiciona which way the product
// came, as the drop passes Arrasto instead.
void TPainelComplementares::DBGridBuscaCompDblClick()
{
    const int iCodEst = DBGridBuscaComp->CodEstAtual();
    if (iCodEst <= 0)
        return;
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->Adiciona(iCodEst, TComplementares::TOrigem::Grade); });
    if (ok)
        recarregaLista();
}

// iCodTrans holds the product noted when the drag started, so the selection in the search grid is
// not consulted again.
void TPainelComplementares::DbGridSimilarDragDrop()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->Adiciona(m_logica->iCodTrans, TComplementares::TOrigem::Arrasto); });
    if (ok)
        recarregaLista();
}
