/*
 * Lists vehicles by maker, order and text, and lets them be edited straight in the grid, one row
 * at a time. A change in a cell or a new row sets m_linhaEditada; BtnSalvarClick passes that row
 * to TCadVec, BtnCancelarClick ends the edit without saving, and leaving the row saves it. Actions
 * that would replace the rows first save the open edit and stop if that is refused. m_escrevendo
 * tells the code's own writes to the model from the user's. The window can also serve to pick a
 * vehicle, whose code Escolha returns.
 */
#include "customers/FrmCadVec.h"

#include "ui/BotaoAjuda.h"
#include "database/ErroBanco.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_JANELA(TFrmCadVec);

namespace {

// These are the model's column numbers and must keep the order of the header labels and of the
// cells read and written by linha and escreve.
enum { colVec, colMontadora, colAno };

// The maker column: typed in upper case with a list of the makers there are, completing as one types.
class TDelegateMontadora : public QStyledItemDelegate {
public:
    TDelegateMontadora(TCadVec& cad, QObject* pai) : QStyledItemDelegate(pai), m_cad(cad) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(pai);
        // Has to come first: a combo that is not editable has no line edit and no completer, and
        // the calls below would work on null.
        c->setEditable(true);
        // A maker typed here goes to the cell only, and is not added to the combo's own list.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setValidator(new TValidadorMaiusculas(c));
        c->lineEdit()->setMaxLength(50);
        try {
            QStringList m = m_cad.Montadoras();
            m.removeFirst(); // "Todas"
            c->addItems(m);
        } catch (const TErroBanco&) {
            // the list is a convenience; the maker can still be typed
        }
        c->completer()->setCompletionMode(QCompleter::InlineCompletion);
        return c;
    }
    // Sets the text and not an index, so a maker that is missing from the list is still shown for
    // editing.
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        static_cast<QComboBox*>(editor)->setEditText(i.data(Qt::EditRole).toString());
    }
    // A maker picked from the list does not pass through the validator, so the text is put in
    // upper case here as well.
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        m->setData(i, static_cast<QComboBox*>(editor)->currentText().toUpper(), Qt::EditRole);
    }

private:
    TCadVec& m_cad;
};

// Upper case (the model) or four characters (the year) typed in the cell.
class TDelegateTexto : public QStyledItemDelegate {
public:
    // iMax limits the number of characters. Without bMaiusculas no validator is set, so the year
    // column accepts letters too at this point.
    TDelegateTexto(int iMax, bool bMaiusculas, QObject* pai) : QStyledItemDelegate(pai), m_max(iMax), m_maiusculas(bMaiusculas) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(pai);
        e->setMaxLength(m_max);
        if (m_maiusculas)
            e->setValidator(new TValidadorMaiusculas(e));
        return e;
    }

private:
    int m_max;
    bool m_maiusculas;
};

} // namespace

TFrmCadVec::TFrmCadVec(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_cad(principal)
{
    setObjectName(s("FrmCadVec"));
    setWindowTitle(s("CADASTRO DE VEÍCULOS"));
    m_p.LigaPrevineFormHide(this);

    auto* cmbMont = new TComboAoAbrir(this);
    cmbMont->setObjectName(s("CmbMontadora"));
    // Until recarregaMontadoras runs, the combo holds only the "Todas" entry added below.
    cmbMont->AoAbrir = [this] { recarregaMontadoras(); };
    CmbMontadora = cmbMont;
    CmbMontadora->addItem(TCadVec::Todas());
    CmbOrdem = cria<QComboBox>(this, "CmbOrdem");
    CmbOrdem->addItems({s("Veículo"), s("Montadora")});
    // Index 1 orders by maker. Filtra tests for index 0 to order by vehicle, so the order of these
    // two items matters.
    CmbOrdem->setCurrentIndex(1);
    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    EdtPesquisa->setValidator(new TValidadorMaiusculas(EdtPesquisa));
    LblQtd = cria<QLabel>(this, "LblQtd");

    QryVeiculos = new QStandardItemModel(0, 3, this);
    QryVeiculos->setObjectName(s("QryVeiculos"));
    QryVeiculos->setHorizontalHeaderLabels({s("Veículo"), s("Montadora"), s("Ano lançamento")});
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    DBGrid1->setModel(QryVeiculos);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    // Without this policy the grid would not send customContextMenuRequested, and the popup menu
    // would not open.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->setItemDelegateForColumn(colVec, new TDelegateTexto(50, true, DBGrid1));
    DBGrid1->setItemDelegateForColumn(colMontadora, new TDelegateMontadora(m_cad, DBGrid1));
    DBGrid1->setItemDelegateForColumn(colAno, new TDelegateTexto(4, false, DBGrid1));
    DBGrid1->setColumnWidth(colVec, 260);
    DBGrid1->setColumnWidth(colMontadora, 200);
    // eventFilter handles F2 and the Down key before the grid sees them.
    DBGrid1->installEventFilter(this);

    PopVeiculo = cria<QMenu>(this, "PopVeiculo");
    Excluirveiculo1 = PopVeiculo->addAction(s("Excluir veículo"));
    Excluirveiculo1->setObjectName(s("Excluirveiculo1"));
    Exibirprodutosrelacionados1 = PopVeiculo->addAction(s("Exibir produtos relacionados"));
    Exibirprodutosrelacionados1->setObjectName(s("Exibirprodutosrelacionados1"));

    BtnNovo = cria<QPushButton>(this, "BtnNovo");
    BtnNovo->setText(s("Novo"));
    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    BtnExcluir = cria<QPushButton>(this, "BtnExcluir");
    BtnExcluir->setText(s("Excluir"));
    BtnApagarSelecionados = cria<QPushButton>(this, "BtnApagarSelecionados");
    BtnApagarSelecionados->setText(s("Apagar veículos selecionados"));
    BtnAtualizaCarro = cria<QPushButton>(this, "BtnAtualizaCarro");
    BtnAtualizaMoto = cria<QPushButton>(this, "BtnAtualizaMoto");
    BtnAtualizaTruck = cria<QPushButton>(this, "BtnAtualizaTruck");
    BtnAtualizaCarro->setToolTip(s("Carros"));
    BtnAtualizaMoto->setToolTip(s("Motos"));
    BtnAtualizaTruck->setToolTip(s("Caminhões"));
    // The tooltips must be set before this loop, which builds the captions from them, as in
    // "Atualizar lista (Carros)".
    for (QPushButton* b : {BtnAtualizaCarro, BtnAtualizaMoto, BtnAtualizaTruck})
        b->setText(s("Atualizar lista") + s(" (") + b->toolTip() + QLatin1Char(')'));
    for (QPushButton* b : {BtnNovo, BtnSalvar, BtnCancelar, BtnExcluir, BtnApagarSelecionados, BtnAtualizaCarro, BtnAtualizaMoto,
                           BtnAtualizaTruck})
        b->setAutoDefault(false);
    BtnAjuda = CriaBotaoAjuda(m_p, this, {{s("Cadastro de veículos"), 308}}, s("Guia de referência"));

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(s("Montadora"), this));
    filtros->addWidget(CmbMontadora, 1);
    filtros->addWidget(new QLabel(s("Ordenar por"), this));
    filtros->addWidget(CmbOrdem);
    filtros->addWidget(new QLabel(s("Texto a ser pesquisado"), this));
    filtros->addWidget(EdtPesquisa, 2);
    auto* edicao = new QHBoxLayout;
    for (QPushButton* b : {BtnNovo, BtnSalvar, BtnCancelar, BtnExcluir})
        edicao->addWidget(b);
    edicao->addStretch();
    edicao->addWidget(BtnApagarSelecionados);
    auto* online = new QHBoxLayout;
    for (QPushButton* b : {BtnAtualizaCarro, BtnAtualizaMoto, BtnAtualizaTruck})
        online->addWidget(b);
    online->addStretch();
    online->addWidget(BtnAjuda);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(LblQtd);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(new QLabel(s("Botão direito do mouse sobre o veículo para exclui-lo"), this));
    lay->addWidget(new QLabel(s("F2 na grade de veículos para visualizar peças relacionadas(com uma linha selecionada)"), this));
    lay->addLayout(edicao);
    lay->addLayout(online);
    resize(820, 600);

    connect(CmbMontadora, &QComboBox::activated, this, &TFrmCadVec::Filtra);
    connect(CmbOrdem, &QComboBox::activated, this, &TFrmCadVec::Filtra);
    // Each change to a text that is not blank searches at once. Clearing the box leaves the rows
    // as they are; the empty text counts from the next Filtra on.
    connect(EdtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            Filtra();
    });
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadVec::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadVec::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadVec::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadVec::BtnExcluirClick);
    connect(Excluirveiculo1, &QAction::triggered, this, &TFrmCadVec::BtnExcluirClick);
    connect(Exibirprodutosrelacionados1, &QAction::triggered, this, &TFrmCadVec::Exibirprodutosrelacionados1Click);
    connect(BtnApagarSelecionados, &QPushButton::clicked, this, &TFrmCadVec::BtnApagarSelecionadosClick);
    connect(BtnAtualizaCarro, &QPushButton::clicked, this, [this] { AtualizaLista(s("CARRO")); });
    connect(BtnAtualizaMoto, &QPushButton::clicked, this, [this] { AtualizaLista(s("MOTO")); });
    connect(BtnAtualizaTruck, &QPushButton::clicked, this, [this] { AtualizaLista(s("TRUCK")); });
    // The point is relative to the viewport and not to the grid with its header, so it is mapped
    // from there.
    connect(DBGrid1, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& p) { PopVeiculo->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmCadVec::DBGrid1DblClick);
    // The signal also comes for writes made by the code, which itemMudou tells apart by
    // m_escrevendo.
    connect(QryVeiculos, &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) { itemMudou(i->row()); });
    // setModel gives the view a new selection model, so this connection must come after it. An
    // invalid index arrives as row -1.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nova, const QModelIndex& antiga) { linhaAtualMudou(nova.row(), antiga.row()); });

    try {
        mostra(m_cad.ListaInicial(), m_cad.ContaTodos());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// The makers are read before the combo is cleared, so a failed read leaves the old list in place.
// The choice is kept by its text; if that maker is gone, indexOf gives -1 and the selection falls
// back to index 0.
void TFrmCadVec::recarregaMontadoras()
{
    const QString atual = CmbMontadora->currentText();
    try {
        const QStringList m = m_cad.Montadoras();
        CmbMontadora->clear();
        CmbMontadora->addItems(m);
        CmbMontadora->setCurrentIndex(std::max(0, int(m.indexOf(atual))));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// Replaces the grid's contents and forgets an edit without saving it, so a caller must have
// settled it before. iQtd comes from a count query and is shown as given, whatever the number of
// rows in linhas.
void TFrmCadVec::mostra(const QList<TLinhaCadVec>& linhas, int iQtd)
{
    m_escrevendo = true;
    QryVeiculos->removeRows(0, QryVeiculos->rowCount());
    m_linhaEditada = -1;
    m_inserindo = false;
    for (const TLinhaCadVec& l : linhas) {
        // The three items must exist before escreve, which fills the cells of a row but does not
        // create them.
        QryVeiculos->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
        escreve(QryVeiculos->rowCount() - 1, l);
    }
    m_escrevendo = false;
    LblQtd->setText(s("Qtd. de veículos selecionados: ") + QString::number(iQtd));
    if (QryVeiculos->rowCount() > 0)
        DBGrid1->setCurrentIndex(QryVeiculos->index(0, 0));
    ajustaBotoes();
}

// Saves an open edit first, because the new list replaces its row; if the save is refused, the
// grid and the edit stay.
void TFrmCadVec::Filtra()
{
    if (Editando() && !BtnSalvarClick())
        return;
    TFiltroCadVec f;
    f.sMontadora = CmbMontadora->currentText();
    f.bPorVeiculo = CmbOrdem->currentIndex() == 0;
    f.sTexto = EdtPesquisa->text();
    // Both queries finish before the grid is touched, so an error in either leaves the former list
    // and count on the screen.
    QList<TLinhaCadVec> linhas;
    int qtd = 0;
    try {
        linhas = m_cad.Lista(f);
        qtd = m_cad.Conta(f);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    mostra(linhas, qtd);
    if (linhas.isEmpty())
        m_p.Mensagens().Aviso(s("Nenhum veículo selecionado."), s("Aviso"));
}

// Builds a record from the cells. The code and the type have no column of their own and travel in
// the vehicle cell, under Qt::UserRole and Qt::UserRole + 1. A row outside the grid gives a
// default record, so -1 may be passed.
TLinhaCadVec TFrmCadVec::linha(int r) const
{
    TLinhaCadVec l;
    if (r < 0 || r >= QryVeiculos->rowCount())
        return l;
    l.iCodVec = QryVeiculos->item(r, colVec)->data(Qt::UserRole).toInt();
    l.sVec = QryVeiculos->item(r, colVec)->text();
    l.sMontadora = QryVeiculos->item(r, colMontadora)->text();
    l.sAnoLan = QryVeiculos->item(r, colAno)->text();
    l.sTipo = QryVeiculos->item(r, colVec)->data(Qt::UserRole + 1).toString();
    return l;
}

// Each setText or setData may send itemChanged, which would look like typing. The flag is put back
// to its former value, not to false, so that when mostra calls this row after row its own
// protection lasts until the end.
void TFrmCadVec::escreve(int r, const TLinhaCadVec& l)
{
    const bool antes = m_escrevendo;
    m_escrevendo = true;
    QryVeiculos->item(r, colVec)->setText(l.sVec);
    QryVeiculos->item(r, colVec)->setData(l.iCodVec, Qt::UserRole);
    QryVeiculos->item(r, colVec)->setData(l.sTipo, Qt::UserRole + 1);
    QryVeiculos->item(r, colMontadora)->setText(l.sMontadora);
    QryVeiculos->item(r, colAno)->setText(l.sAnoLan);
    m_escrevendo = antes;
}

// Runs for each changed cell. Writes by the code are ignored, and so are further changes in the
// row already being edited, since its edit has begun.
void TFrmCadVec::itemMudou(int r)
{
    if (m_escrevendo || r == m_linhaEditada)
        return;
    const TLinhaCadVec l = linha(r);
    // The model already holds the typed value by now, so a refused change has to be undone: the
    // row is read again and matched by its code.
    if (!m_cad.PodeAlterar(l)) {
        // The reserved row goes back to what it was.
        try {
            for (const TLinhaCadVec& v : m_cad.Lista({}))
                if (v.iCodVec == l.iCodVec)
                    escreve(r, v);
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
        return;
    }
    // The first change of a stored row starts its edit; its stored values are kept for "Cancelar".
    m_original = l;
    m_linhaEditada = r;
    m_inserindo = false;
    ajustaBotoes();
}

// Works only when the cursor goes from the edited row to a different one; moving between columns
// of the same row posts nothing.
void TFrmCadVec::linhaAtualMudou(int nova, int antiga)
{
    // Leaving the edited row posts it, as a bound grid does; a refused post keeps the cursor there.
    if (!Editando() || antiga != m_linhaEditada || nova == m_linhaEditada)
        return;
    // The grid is still in the middle of its own cursor change here. Moving back at once would
    // nest one change in another, so the return waits for the event loop.
    if (!BtnSalvarClick())
        QMetaObject::invokeMethod(this, [this] { DBGrid1->setCurrentIndex(QryVeiculos->index(m_linhaEditada, colVec)); },
                                  Qt::QueuedConnection);
}

// Called wherever an edit starts or ends, after m_linhaEditada has been set, because the button
// states follow Editando().
void TFrmCadVec::ajustaBotoes()
{
    BtnNovo->setEnabled(!Editando());
    BtnSalvar->setEnabled(Editando());
    BtnCancelar->setEnabled(Editando());
}

// Adds a blank row at the end and makes it the edited one; with 12 rows in the grid it gets index
// 12. Nothing goes to the database before BtnSalvarClick.
void TFrmCadVec::BtnNovoClick()
{
    if (Editando() && !BtnSalvarClick())
        return;
    m_escrevendo = true;
    QryVeiculos->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
    const int r = QryVeiculos->rowCount() - 1;
    escreve(r, TLinhaCadVec{});
    m_escrevendo = false;
    m_linhaEditada = r;
    m_inserindo = true;
    m_original = TLinhaCadVec{};
    ajustaBotoes();
    // The row is already registered as the edited one, so linhaAtualMudou sees the cursor arriving
    // there and does not try to save.
    DBGrid1->setCurrentIndex(QryVeiculos->index(r, colVec));
    DBGrid1->setFocus();
}

// Returns true when no edit is left open, which includes having nothing to save, and false when
// the save was refused. Callers use this to decide whether to go on. The open cell editor is
// committed first, by name because commitData is protected; that change belongs to the edited row,
// so itemMudou ignores it.
bool TFrmCadVec::BtnSalvarClick()
{
    if (!Editando())
        return true;
    // A cell still being typed belongs to the row being saved.
    if (QWidget* editor = DBGrid1->indexWidget(DBGrid1->currentIndex()))
        QMetaObject::invokeMethod(DBGrid1, "commitData", Q_ARG(QWidget*, editor));
    TLinhaCadVec l = linha(m_linhaEditada);
    // Stays -1 unless Salva names the column at fault, to which the cursor is then moved.
    int coluna = -1;
    if (!m_cad.Salva(l, &coluna)) {
        // A No to the change question drops the change, as the system does.
        if (m_cad.bDesistiu) {
            BtnCancelarClick();
            return true;
        }
        if (coluna >= 0)
            DBGrid1->setCurrentIndex(QryVeiculos->index(m_linhaEditada, coluna));
        return false;
    }
    // Needs m_linhaEditada, so it comes before the reset. escreve keeps the write from starting
    // another edit.
    escreve(m_linhaEditada, l);
    m_linhaEditada = -1;
    m_inserindo = false;
    ajustaBotoes();
    return true;
}

void TFrmCadVec::BtnCancelarClick()
{
    if (!Editando())
        return;
    const int r = m_linhaEditada;
    // Cleared before the row is removed: the removal moves the cursor, and linhaAtualMudou would
    // otherwise try to save the row being dropped.
    m_linhaEditada = -1;
    if (m_inserindo)
        QryVeiculos->removeRow(r);
    else
        escreve(r, m_original);
    m_inserindo = false;
    ajustaBotoes();
}

// A new row has nothing stored to delete, so cancelling it is enough.
void TFrmCadVec::BtnExcluirClick()
{
    if (m_inserindo) {
        BtnCancelarClick();
        return;
    }
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // The edit is dropped before linha reads the row for Exclui. No row is removed here, since
    // inserting was dealt with above, so the index i stays valid.
    if (Editando())
        BtnCancelarClick();
    if (m_cad.Exclui(linha(i.row())))
        Filtra();
}

// The selected vehicles are all the rows now in the grid, that is the result of the filter, and
// not the highlighted line: the grid allows only one of those.
void TFrmCadVec::BtnApagarSelecionadosClick()
{
    if (Editando() && !BtnSalvarClick())
        return;
    QList<TLinhaCadVec> linhas;
    for (int r = 0; r < QryVeiculos->rowCount(); ++r)
        linhas << linha(r);
    // Painting is held back while TCadVec works through the rows. It must be switched on again
    // whatever the result, or the grid would stay frozen.
    DBGrid1->setUpdatesEnabled(false);
    const bool feito = m_cad.ApagaSelecionados(linhas);
    DBGrid1->setUpdatesEnabled(true);
    if (feito)
        Filtra();
}

// The other window gets only the vehicle's code, so a row is needed and no edit may be open. Both
// cases give the same message.
void TFrmCadVec::Exibirprodutosrelacionados1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || Editando()) {
        m_p.Mensagens().Aviso(s("Salve as alterações no cadastro de veículos."), s("Aviso"));
        return;
    }
    Janelas::AbreModal(s("TFrmProdRelac"), m_p, this, {{"iCodVec", linha(i.row()).iCodVec}});
}

// A double click chooses a vehicle only when bSelecionar is set. An open edit is refused, so the
// code handed back is not that of a row with pending changes.
void TFrmCadVec::DBGrid1DblClick()
{
    if (!bSelecionar)
        return;
    if (Editando()) {
        m_p.Mensagens().Aviso(s("Salve ou cancele as alterações antes de selecionar um veículo."), s("Aviso"));
        return;
    }
    const QModelIndex i = DBGrid1->currentIndex();
    if (QryVeiculos->rowCount() == 0 || !i.isValid()) {
        m_p.Mensagens().Aviso(s("Nenhum veículo na grade para ser selecionado."), s("Aviso"));
        return;
    }
    // Stored before accept, so that Escolha has the value once the window has closed.
    m_escolha = linha(i.row()).iCodVec;
    accept();
}

QVariant TFrmCadVec::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

// A negative result from the update window ends here; any other result reloads the grid with the
// present filter, to show what the update may have changed.
void TFrmCadVec::AtualizaLista(const QString& sTipo)
{
    if (Editando() && !BtnSalvarClick())
        return;
    if (Janelas::AbreModal(s("TFrmAtuListaVec"), m_p, this, {{"sTipo", sTipo}}) < 0)
        return;
    Filtra();
}

// Tells whether the window may close. Yes closes only if the save succeeds, while No drops the
// edit and always lets it close.
bool TFrmCadVec::podeFechar()
{
    if (!Editando())
        return true;
    if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro de veículos?"), s("Pergunta")))
        return BtnSalvarClick();
    BtnCancelarClick();
    return true;
}

// Does not call QDialog's handler, which would go through reject; the question is asked here
// directly.
void TFrmCadVec::closeEvent(QCloseEvent* e)
{
    if (podeFechar())
        e->accept();
    else
        e->ignore();
}

// Esc arrives here without a close event, so it needs the same question.
void TFrmCadVec::reject()
{
    if (podeFechar())
        QDialog::reject();
}

// Returning true consumes the key. For F2 this matters because the grid would otherwise take it as
// the order to edit the cell.
bool TFrmCadVec::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F2) {
            Exibirprodutosrelacionados1Click();
            return true;
        }
        // Moving past the last row starts a new one.
        if (k->key() == Qt::Key_Down && DBGrid1->currentIndex().row() == QryVeiculos->rowCount() - 1 && !m_inserindo) {
            // With 5 rows this happens on row 4. In an empty grid the current row is -1, which
            // equals 0 - 1, so Down starts the first vehicle there too. The check of m_inserindo
            // stops repeated presses from going on to another new row.
            BtnNovoClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
