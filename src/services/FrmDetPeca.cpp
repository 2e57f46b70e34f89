/*
 * Shows the products used in an order and lets some of their columns be filled in by hand.
 * TDetPeca holds the lines; the model gives them colours, formats and number conversion, and the
 * delegate supplies an editor for each kind of column. A changed line stays pending until the
 * current cell changes, focus leaves the grid or the window closes, and all three go through
 * posta. The lines are loaded on the first show, so iCodOS must be set before it. Model and
 * delegate keep references to TDetPeca, so the grid is deleted first.
 */
#include "services/FrmDetPeca.h"

#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDetPeca);

namespace {
// Used for both the text of the lines and the legend squares, so the two cannot drift apart.
const QColor kAzul(Qt::blue);
const QColor kVerde(0, 128, 0);

// Pairs the two lists by position, so Titulos needs a title for every entry of Campos. The grid's
// column numbers are these positions too.
QList<TColunaCadastro> colunasFrmDetPeca()
{
    QList<TColunaCadastro> r;
    for (int i = 0; i < TDetPeca::Campos().size(); ++i)
        r.append({TDetPeca::Campos().at(i), TDetPeca::Titulos().at(i)});
    return r;
}

// The fields shown with two decimals and aligned to the right.
bool dinheiro(const QString& campo)
{
    return campo == QLatin1String("CM_VAL_TOT") || campo == QLatin1String("CM_VAL_UNI") || campo == QLatin1String("CM_VAL_CMP")
        || campo == QLatin1String("CM_TOT_CMP");
}

// A widget inside the grid, its editors and their pop-ups (which are windows of their own).
bool dentroDeFrmDetPeca(const QWidget* w, const QWidget* grade)
{
    // Climbs by parentWidget because that crosses window borders: the supplier list opens as its
    // own window, yet its parents still lead back to the grid. isAncestorOf would stop at the
    // window.
    for (; w; w = w->parentWidget())
        if (w == grade)
            return true;
    return false;
}

// A plain label does not paint its background, so the colour shows only with autoFillBackground
// on.
QLabel* legenda(QWidget* pai, const char* nome, const QColor& cor)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFixedSize(QSize(16, 16));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor);
    l->setPalette(p);
    return l;
}
} // namespace

// ---- model -------------------------------------------------------------------------------------

TModeloDetPeca::TModeloDetPeca(TDetPeca& detalhe, QObject* parent)
    : TModeloCadastro(detalhe.Cadastro(), colunasFrmDetPeca(), parent), m_det(detalhe)
{
}

// value gives an empty name for a column outside the list, where at would fail.
QString TModeloDetPeca::Campo(const QModelIndex& indice) const
{
    return TDetPeca::Campos().value(indice.column());
}

// Answers for itself without asking the base model; roles not listed here get an empty value.
QVariant TModeloDetPeca::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    switch (papel) {
    case Qt::ForegroundRole:
        return m_det.Cadastrado(indice.row()) ? kVerde : kAzul;
    case Qt::BackgroundRole:
        return QColor(Qt::white);
    case Qt::TextAlignmentRole:
        return dinheiro(Campo(indice)) || indice.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant v = m_det.Cadastro().ValorEm(indice.row(), Campo(indice));
        // A value never filled in shows as blank, which keeps it apart from a stored 0.00.
        if (v.isNull())
            return QString();
        // The edit text has no thousands separator, because the validator of EdtValCmp would not
        // accept one.
        if (dinheiro(Campo(indice)))
            return Texto::FormatFloat(papel == Qt::EditRole ? QStringLiteral("#0.00") : QStringLiteral("#,##0.00"), v.toDouble());
        if (indice.column() == 0)
            return Texto::FloatToStr(v.toDouble());
        return v.toString();
    }
    default:
        return {};
    }
}

// Converts the purchase value to a number before storing it; other columns go to the base as they
// are. Text that is not a number returns false and leaves the line unchanged.
bool TModeloDetPeca::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (Campo(indice) != QLatin1String("CM_VAL_CMP"))
        return TModeloCadastro::setData(indice, valor, papel);
    bool ok = true;
    // Blank counts as zero. A field that is null also reads as 0, so opening an empty cell and
    // leaving it blank compares 0 with 0 and does not make the line pending.
    const double d = valor.toString().trimmed().isEmpty() ? 0 : Texto::StrToFloat(valor.toString(), &ok);
    if (!ok)
        return false;
    // Unchanged when the value is the one stored, whatever its text.
    if (indice.row() == m_det.Cadastro().Atual() && m_det.Cadastro().Valor(Campo(indice)).toDouble() == d)
        return true;
    return TModeloCadastro::setData(indice, d, papel);
}

// Takes editing away from the columns TDetPeca does not list as editable, so the delegate is not
// asked for an editor there.
Qt::ItemFlags TModeloDetPeca::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = TModeloCadastro::flags(indice);
    if (!TDetPeca::Editavel(Campo(indice)))
        f &= ~Qt::ItemIsEditable;
    return f;
}

// ---- editors -----------------------------------------------------------------------------------

QWidget* TDelegadoDetPeca::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    const QString campo = TDetPeca::Campos().value(indice.column());
    if (campo == QLatin1String("CM_FOR_NEC")) {
        auto* cmb = new QComboBox(pai);
        cmb->setObjectName(QStringLiteral("CmbFornecedor"));
        auto* modelo = new QStandardItemModel(0, 2, cmb);
        modelo->setHorizontalHeaderLabels({s("Razão social"), QStringLiteral("Fantasia")});
        // Read again each time, so a supplier registered meanwhile is offered.
        for (const TDetPeca::TFornecedor& f : m_det.Fornecedores())
            modelo->appendRow({new QStandardItem(f.sRazao), new QStandardItem(f.sFantasia)});
        auto* lista = new QTableView(cmb);
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista->verticalHeader()->hide();
        lista->horizontalHeader()->setStretchLastSection(true);
        cmb->setModel(modelo);
        cmb->setView(lista);
        // The combo's text comes from column 0, so the company name is what setEditorData looks up
        // and setModelData stores; the second column just helps the user choose.
        cmb->setModelColumn(0);
        return cmb;
    }
    // Columns other than the supplier and CM_NUM_NF get the numeric editor.
    auto* e = new QLineEdit(pai);
    if (campo == QLatin1String("CM_NUM_NF")) {
        e->setObjectName(QStringLiteral("EdtNumNF"));
        e->setMaxLength(20);
    } else {
        e->setObjectName(QStringLiteral("EdtValCmp"));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Up to 14 digits, then optionally a comma and up to two decimals: "1234,5" is accepted
        // and "1.234" is not. Empty text is accepted too, and setData turns it into zero.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}(,[0-9]{0,2})?")), e));
    }
    return e;
}

void TDelegadoDetPeca::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    if (auto* cmb = qobject_cast<QComboBox*>(editor)) {
        // A supplier missing from the list gives -1, so the combo opens with nothing chosen and
        // setModelData then leaves the stored name alone.
        cmb->setCurrentIndex(cmb->findText(indice.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, indice);
}

void TDelegadoDetPeca::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    if (auto* cmb = qobject_cast<QComboBox*>(editor)) {
        // Nothing chosen keeps the supplier the line has.
        if (cmb->currentIndex() >= 0)
            modelo->setData(indice, cmb->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, modelo, indice);
}

// ---- window ------------------------------------------------------------------------------------

TFrmDetPeca::TFrmDetPeca(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmDetPeca"));
    setWindowTitle(s("DETALHAMENTO DOS PRODUTOS UTILIZADOS"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    GrpProdutos = new QGroupBox(QStringLiteral("Produtos da OS"), this);
    GrpProdutos->setObjectName(QStringLiteral("GrpProdutos"));
    GridPecas = new TGradeCadastro(GrpProdutos);
    GridPecas->setObjectName(QStringLiteral("GridPecas"));
    GridPecas->setSelectionMode(QAbstractItemView::SingleSelection);
    GridPecas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    GridPecas->verticalHeader()->hide();
    QPalette cores = GridPecas->palette();
    // Selected cells use these two colours in place of blue or green, which would be hard to read
    // on a dark highlight.
    cores.setColor(QPalette::Highlight, Qt::black);
    cores.setColor(QPalette::HighlightedText, Qt::white);
    GridPecas->setPalette(cores);
    auto* grade = new QVBoxLayout(GrpProdutos);
    grade->addWidget(GridPecas);

    ShpNaoCadastrados = legenda(this, "ShpNaoCadastrados", kAzul);
    ShpCadastrados = legenda(this, "ShpCadastrados", kVerde);
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(ShpNaoCadastrados);
    legendas->addWidget(new QLabel(s("Produtos não cadastrados"), this));
    legendas->addSpacing(16);
    legendas->addWidget(ShpCadastrados);
    legendas->addWidget(new QLabel(QStringLiteral("Produtos cadastrados"), this));
    legendas->addStretch();

    LblObs = new QLabel(this);
    LblObs->setObjectName(QStringLiteral("LblObs"));
    LblObs->setWordWrap(true);
    LblObs->setText(s("Ao preencher a coluna: VALOR DE COMPRA - você estará fazendo um controle manual do lucro sobre um "
                      "produto vendido na OS. Você pode acessar o relatório de lucros manuais por meio da aba: "
                      "FINANCEIRO>LUCROS>PRODUTOS NÃO CADASTRADOS. Lembrando que esse controle manual NÃO causa "
                      "alterações no cálculo feito na aba: FINANCEIRO>LUCROS>PRODUTOS CADASTRADOS. "));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpProdutos, 1);
    lay->addLayout(legendas);
    lay->addWidget(LblObs);
    resize(1000, 560);

    // The window opens in the top-left corner of the screen.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().topLeft());
    // This reports focus changes in the whole program, so focoMudou has to sort out which ones
    // concern the grid.
    connect(qApp, &QApplication::focusChanged, this, &TFrmDetPeca::focoMudou);
    m_p.LigaPrevineFormHide(this);
}

TFrmDetPeca::~TFrmDetPeca()
{
    // The grid's model and delegate point into the lines; they go before them.
    delete GridPecas;
    // focoMudou and reject test this pointer before using the grid.
    GridPecas = nullptr;
}

// m_det marks the first show; later ones keep the lines and the current cell.
void TFrmDetPeca::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_det)
        return;
    m_det = std::make_unique<TDetPeca>(m_p, iCodOS);
    m_modelo = new TModeloDetPeca(*m_det, this);
    TentaCadastro(m_p, [this] { m_det->Abre(); });
    GridPecas->setModel(m_modelo);
    GridPecas->setItemDelegate(new TDelegadoDetPeca(*m_det, GridPecas));
    LarguraPelosTitulos(GridPecas, QStringLiteral("Descrição"));
    // Connected after setModel, which gives the grid a new selection model; an earlier connection
    // would stay on the old one.
    connect(GridPecas->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFrmDetPeca::GridPecasColExit);
    if (m_modelo->rowCount() > 0)
        GridPecas->setCurrentIndex(m_modelo->index(0, 4));
    GridPecas->setFocus();
}

// Stores the pending line and tells whether the caller may go on. Nothing pending counts as
// success.
bool TFrmDetPeca::posta()
{
    if (!m_det || m_postando || !m_det->Cadastro().Pendente())
        return true;
    // A message shown during the save moves the focus and brings focoMudou back here; the flag
    // makes that call return without saving a second time.
    m_postando = true;
    bool salvo = false;
    TentaCadastro(m_p, [this, &salvo] { salvo = m_det->Cadastro().Salva(); });
    m_postando = false;
    return salvo;
}

// Runs on each change of the current cell, so moving to another column of the same line also
// stores it. A failed save does not bring the cursor back.
void TFrmDetPeca::GridPecasColExit()
{
    posta();
}

void TFrmDetPeca::focoMudou(QWidget*, QWidget* agora)
{
    // Leaving the grid (for another control of the program) stores the line typed.
    if (agora && GridPecas && !dentroDeFrmDetPeca(agora, GridPecas))
        posta();
}

// The open editor is confirmed first, so its text is part of the line that posta stores. If the
// save fails the window stays open and the typed line is not lost.
void TFrmDetPeca::reject()
{
    if (GridPecas)
        GridPecas->ConfirmaEdicao();
    if (!posta())
        return;
    QDialog::reject();
}
