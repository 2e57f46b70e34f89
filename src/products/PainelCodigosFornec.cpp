/*
 * Shows a product's supplier codes in an editable grid and passes the user's actions to
 * TCodigosFornec, which holds the rows and decides. Slots that depend on typed text first confirm
 * the open cell, then call the logic inside TentaCadastro. When the list signals EstadoMudou, the
 * panel resets its buttons and moves the grid to the list's current row; a row picked in the grid
 * moves the list in turn. A save answered with false puts the focus back in the grid. The list
 * model and cell delegate know nothing of suppliers; the panel's constructor sets them up.
 */
#include "products/PainelCodigosFornec.h"

#include "products/CodigosFornec.h"
#include "products/Equivalentes.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
} // namespace

// ---- list model ----------------------------------------------------------------------------------

TModeloListaProduto::TModeloListaProduto(TCadastro& cadastro, QList<TColunaCadastro> colunas, QStringList editaveis,
                                         QObject* parent)
    : TModeloCadastro(cadastro, colunas, parent), m_cadastro(cadastro), m_colunas(std::move(colunas)),
      m_editaveis(std::move(editaveis))
{
}

// Ties the two rows by signals in both directions. Each side compares rows before moving the
// other, which ends the exchange: when the list goes to row 3 while the grid is on row 1,
// setCurrentIndex fires currentRowChanged, which finds 3 already in Atual() and stops.
void TModeloListaProduto::LigaGrade(TGradeCadastro* grade, std::function<void()> ajusta)
{
    // Must come before the connections: setModel gives the view a new selection model, and
    // currentRowChanged is taken from that one.
    grade->setModel(this);
    grade->bNovoNaSetaAbaixo = true;
    // ajusta runs before the row is looked at, so the buttons are also reset when Atual() is
    // negative and the grid's row is left alone.
    connect(&m_cadastro, &TCadastro::EstadoMudou, grade, [this, grade, ajusta] {
        ajusta();
        const int linha = m_cadastro.Atual();
        if (linha >= 0 && grade->currentIndex().row() != linha)
            grade->setCurrentIndex(index(linha, 0));
    });
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade, [this](const QModelIndex& atual) {
        if (atual.isValid() && atual.row() != m_cadastro.Atual())
            m_cadastro.Posiciona(atual.row());
    });
}

// A negative column becomes 0, which covers callers that pass currentIndex().column() while the
// grid has no current cell (-1). Without a current row only the focus moves.
void TModeloListaProduto::FocaAtual(TGradeCadastro* grade, int coluna)
{
    grade->setFocus();
    const int linha = m_cadastro.Atual();
    if (linha >= 0)
        grade->setCurrentIndex(index(linha, coluna < 0 ? 0 : coluna));
}

// An invalid index has column -1 and gets an empty name here, so data, setData and flags can look
// up the result without a range check of their own.
QString TModeloListaProduto::CampoDa(int coluna) const
{
    return coluna >= 0 && coluna < m_colunas.size() ? m_colunas.at(coluna).campo : QString();
}

// Only the display role is replaced. The edit role still reaches the base class, so an editor does
// not start from a formatted text. The function in Texto gets the row number and must read that
// row, not the list's current one.
QVariant TModeloListaProduto::data(const QModelIndex& indice, int papel) const
{
    if (indice.isValid() && papel == Qt::DisplayRole) {
        const auto it = Texto.constFind(CampoDa(indice.column()));
        if (it != Texto.constEnd())
            return (*it)(indice.row());
    }
    return TModeloCadastro::data(indice, papel);
}

// The conversion happens before the base class sees the value, so what it stores and the result it
// returns both concern the converted value.
bool TModeloListaProduto::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    const auto it = Converte.constFind(CampoDa(indice.column()));
    return TModeloCadastro::setData(indice, it != Converte.constEnd() ? (*it)(valor) : valor, papel);
}

// Takes the editable flag away but does not grant it: a column named in m_editaveis is still
// read-only if the base class says so.
Qt::ItemFlags TModeloListaProduto::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = TModeloCadastro::flags(indice);
    if (!m_editaveis.contains(CampoDa(indice.column())))
        f &= ~Qt::ItemIsEditable;
    return f;
}

// ---- cell editor -----------------------------------------------------------------------------------

QWidget* TDelegadoLista::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    // A filled itens wins over the other settings: the length limit and the capitals apply to the
    // text edit only.
    if (!itens.isEmpty()) {
        auto* c = new QComboBox(pai);
        c->addItems(itens);
        return c;
    }
    auto* e = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(pai, opcao, indice));
    if (!e)
        e = new QLineEdit(pai);
    if (iTamanho > 0)
        e->setMaxLength(iTamanho);
    if (bMaiusculasAZ || bMaiusculas) {
        const bool az = bMaiusculasAZ;
        // textEdited is emitted for the user's typing and not for setText, so writing the capitals
        // back does not run this again. setText sends the cursor to the end, hence the saved
        // position: "b" typed between "A" and "C" gives "AbC" with the cursor at 2, then "ABC"
        // with the cursor at 2 again.
        connect(e, &QLineEdit::textEdited, e, [e, az](const QString& t) {
            const QString m = az ? TEquivalentes::MaiusculasAZ(t) : t.toUpper();
            if (m != t) {
                const int pos = e->cursorPosition();
                e->setText(m);
                e->setCursorPosition(pos);
            }
        });
    }
    return e;
}

// findText gives -1 for a stored text that is not among the choices; the first choice is then
// shown, and committing the editor stores that one.
void TDelegadoLista::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        const int i = c->findText(indice.data(Qt::DisplayRole).toString());
        c->setCurrentIndex(i < 0 ? 0 : i);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, indice);
}

// The text of the choice is stored, not its position, so reordering itens does not change the
// meaning of saved rows.
void TDelegadoLista::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        modelo->setData(indice, c->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, modelo, indice);
}

// ---- panel ---------------------------------------------------------------------------------------

TPainelCodigosFornec::TPainelCodigosFornec(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_p(principal), m_logica(new TCodigosFornec(principal, this))
{
    setObjectName(QStringLiteral("PainelCodigosFornec"));
    // The lambda reads the panel's own member at each call, so the register may set
    // ProdutoEmInsercao after the panel is built.
    m_logica->ProdutoEmInsercao = [this] { return ProdutoEmInsercao && ProdutoEmInsercao(); };
    m_logica->SelecionaFornecedor = [this] { return TFornecedores::Escolhe(m_p, this); };

    auto* raiz = new QVBoxLayout(this);
    GrpCodsFor = cria<QGroupBox>(this, "GrpCodsFor");
    GrpCodsFor->setTitle(s("RELAÇÃO DE CÓDIGOS DO PRODUTO NOS FORNECEDORES"));
    raiz->addWidget(GrpCodsFor);
    auto* lay = new QVBoxLayout(GrpCodsFor);

    DbGridCodsFor = cria<TGradeCadastro>(GrpCodsFor, "DbGridCodsFor");
    // The column order is relied on elsewhere: the delegate and focaRecusa take the code as column
    // 0, and eventFilter takes the supplier as column 1. Only the code can be typed into.
    QryCodsFor = new TModeloListaProduto(m_logica->Cadastro(),
                                         {{QStringLiteral("CM_COD_PROD"), s("Código")},
                                          {QStringLiteral("FORNECEDOR"), s("Fornecedor")},
                                          {QStringLiteral("CM_ULT_VALOR"), s("Última Compra - Valor")},
                                          {QStringLiteral("CM_ULT_CMP"), s("Última Compra - Data")}},
                                         {QStringLiteral("CM_COD_PROD")}, this);
    QryCodsFor->setObjectName(QStringLiteral("QryCodsFor"));
    QryCodsFor->Texto.insert(QStringLiteral("FORNECEDOR"), [this](int linha) { return m_logica->NomeFornecedor(linha); });
    // A null price gives an empty cell, to tell "no purchase value" from a price of zero.
    QryCodsFor->Texto.insert(QStringLiteral("CM_ULT_VALOR"), [this](int linha) {
        const QVariant v = m_logica->Cadastro().ValorEm(linha, QStringLiteral("CM_ULT_VALOR"));
        return v.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
    });
    // A null date becomes an invalid QDate, whose text is empty, so it needs no test.
    QryCodsFor->Texto.insert(QStringLiteral("CM_ULT_CMP"), [this](int linha) {
        return m_logica->Cadastro().ValorEm(linha, QStringLiteral("CM_ULT_CMP")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    });
    // ajustaBotoes uses the five buttons without a null check, so the list's state must not change
    // before they are created further down.
    QryCodsFor->LigaGrade(DbGridCodsFor, [this] { ajustaBotoes(); });
    LarguraPelosTitulos(DbGridCodsFor, QStringLiteral("Fornecedor")); // the supplier's name is what is read
    auto* delegado = new TDelegadoLista(DbGridCodsFor);
    delegado->iTamanho = 50;
    delegado->bMaiusculas = true;
    // The view does not take ownership of a column delegate; this one is freed because the grid is
    // its parent.
    DbGridCodsFor->setItemDelegateForColumn(0, delegado);
    DbGridCodsFor->installEventFilter(this);
    DbGridCodsFor->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(DbGridCodsFor);

    PopGradeFornec = new QMenu(this);
    PopGradeFornec->setObjectName(QStringLiteral("PopGradeFornec"));
    MenuItem6 = PopGradeFornec->addAction(s("Alterar Valor"));
    MenuItem6->setObjectName(QStringLiteral("MenuItem6"));
    connect(MenuItem6, &QAction::triggered, this, &TPainelCodigosFornec::MenuItem6Click);
    // For a scroll area the signal's point is in viewport coordinates, so the viewport does the
    // mapping; mapping from the grid would shift the menu by the header's size.
    connect(DbGridCodsFor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopGradeFornec->popup(DbGridCodsFor->viewport()->mapToGlobal(p)); });

    auto* botoes = new QHBoxLayout;
    btnNovoCodfor = cria<QPushButton>(GrpCodsFor, "btnNovoCodfor");
    btnNovoCodfor->setText(s("Novo"));
    btnSalvarCodFor = cria<QPushButton>(GrpCodsFor, "btnSalvarCodFor");
    btnSalvarCodFor->setText(s("Salvar"));
    btnCancelCodFor = cria<QPushButton>(GrpCodsFor, "btnCancelCodFor");
    btnCancelCodFor->setText(s("Cancelar"));
    btnAltForCodfor = cria<QPushButton>(GrpCodsFor, "btnAltForCodfor");
    btnAltForCodfor->setText(s("Alterar Fornecedor"));
    BtnApagarCodfor = cria<QPushButton>(GrpCodsFor, "BtnApagarCodfor");
    BtnApagarCodfor->setText(s("Apagar"));
    for (QPushButton* b : {btnNovoCodfor, btnSalvarCodFor, btnCancelCodFor, btnAltForCodfor, BtnApagarCodfor})
        botoes->addWidget(b);
    botoes->addStretch();
    lay->addLayout(botoes);

    LblUltimaCompra = cria<QLabel>(GrpCodsFor, "LblUltimaCompra");
    LblUltimaCompra->setText(s("Dados da última compra são atualizados somente ao importar um XML para entrada de produtos."));
    LblUltimaCompra->setWordWrap(true);
    lay->addWidget(LblUltimaCompra);

    connect(btnNovoCodfor, &QPushButton::clicked, this, &TPainelCodigosFornec::btnNovoCodforClick);
    connect(btnSalvarCodFor, &QPushButton::clicked, this, &TPainelCodigosFornec::btnSalvarCodForClick);
    connect(btnCancelCodFor, &QPushButton::clicked, this, &TPainelCodigosFornec::btnCancelCodForClick);
    connect(btnAltForCodfor, &QPushButton::clicked, this, &TPainelCodigosFornec::btnAltForCodforClick);
    connect(BtnApagarCodfor, &QPushButton::clicked, this, &TPainelCodigosFornec::BtnApagarCodforClick);
    connect(DbGridCodsFor, &QAbstractItemView::doubleClicked, this, &TPainelCodigosFornec::DbGridCodsForDblClick);
    connect(DbGridCodsFor, &TGradeCadastro::PedeNovo, this, &TPainelCodigosFornec::btnNovoCodforClick);
    // Comes last because it ends in ajustaBotoes, which needs the grid and the buttons in place.
    Carrega(0);
}

// The buttons are set again after the load, so they match the logic's state even if the load ended
// early or gave no signal.
void TPainelCodigosFornec::Carrega(int iCodEst)
{
    TentaCadastro(m_p, [&] { m_logica->Carrega(iCodEst); });
    ajustaBotoes();
}

bool TPainelCodigosFornec::Pendente() const
{
    return m_logica->Pendente();
}

// ok starts as false, so if the check does not run to its end the caller is told not to go on, and
// the focus goes to the grid.
bool TPainelCodigosFornec::VerificaSalvar()
{
    DbGridCodsFor->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->VerificaSalvar(); });
    if (!ok)
        focaRecusa();
    return ok;
}

// With a row pending, "Salvar" and "Cancelar" are on and "Novo" and "Apagar" off; otherwise the
// reverse. The grid depends on the product alone, so a pending row can still be typed into. "Novo"
// stays on without a product, which leaves the refusal to TCodigosFornec::Novo.
void TPainelCodigosFornec::ajustaBotoes()
{
    const bool pendente = m_logica->Pendente();
    const bool produto = m_logica->CodEst() > 0;
    btnNovoCodfor->setEnabled(!pendente);
    btnSalvarCodFor->setEnabled(pendente);
    btnCancelCodFor->setEnabled(pendente);
    BtnApagarCodfor->setEnabled(!pendente);
    btnAltForCodfor->setEnabled(true);
    DbGridCodsFor->setEnabled(produto);
}

// PedeFoco goes out first so that the register can bring the tab forward before the grid takes the
// focus. A refused code selects column 0; for another field the column stays as it was.
void TPainelCodigosFornec::focaRecusa()
{
    emit PedeFoco();
    QryCodsFor->FocaAtual(DbGridCodsFor,
                          m_logica->CampoRecusado() == QLatin1String("CM_COD_PROD") ? 0 : DbGridCodsFor->currentIndex().column());
}

// The grid is focused only if a row was really started, and on column 0, the one that takes
// typing.
void TPainelCodigosFornec::btnNovoCodforClick()
{
    TentaCadastro(m_p, [&] {
        if (m_logica->Novo())
            QryCodsFor->FocaAtual(DbGridCodsFor);
    });
}

// Unlike in VerificaSalvar, ok starts as true: the focus moves only when Salva itself answers
// false, not when the call ended before giving an answer.
void TPainelCodigosFornec::btnSalvarCodForClick()
{
    DbGridCodsFor->ConfirmaEdicao();
    bool ok = true;
    TentaCadastro(m_p, [&] { ok = m_logica->Salva(); });
    if (!ok)
        focaRecusa();
}

// The open cell is not confirmed first, as its text is about to be dropped.
void TPainelCodigosFornec::btnCancelCodForClick()
{
    TentaCadastro(m_p, [&] { m_logica->Cancela(); });
}

void TPainelCodigosFornec::btnAltForCodforClick()
{
    DbGridCodsFor->ConfirmaEdicao();
    TentaCadastro(m_p, [&] { m_logica->AlteraFornecedor(); });
}

void TPainelCodigosFornec::BtnApagarCodforClick()
{
    TentaCadastro(m_p, [&] { m_logica->Apaga(); });
}

// ajustaBotoes does not touch this menu entry, so AlteraValor can also be called while a row is
// pending.
void TPainelCodigosFornec::MenuItem6Click()
{
    DbGridCodsFor->ConfirmaEdicao();
    TentaCadastro(m_p, [&] { m_logica->AlteraValor(); });
}

// A null supplier converts to 0 and counts as none. A row that already has one, say 12, is left
// alone here; changing it takes the "Alterar Fornecedor" button.
void TPainelCodigosFornec::DbGridCodsForDblClick()
{
    if (!m_logica->Cadastro().Vazio() && m_logica->Cadastro().Valor(QStringLiteral("CM_COD_FOR")).toInt() <= 0)
        btnAltForCodforClick();
}

bool TPainelCodigosFornec::eventFilter(QObject* o, QEvent* e)
{
    // Any key typed in the column "Fornecedor" of a row without supplier opens the picker.
    if (o == DbGridCodsFor && e->type() == QEvent::KeyPress && DbGridCodsFor->currentIndex().column() == 1) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Arrows have no text and Enter gives a control character, so they pass on to the grid. A
        // printable key is consumed even when the row has a supplier and no picker opens.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            DbGridCodsForDblClick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
