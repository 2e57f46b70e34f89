/*
 * Runs the service search dialog: the filter controls are read into one TFiltro, m_logica runs it
 * into m_modelo, and the model's reset arranges the list and the two memos below it. The opener
 * sets the properties after construction, so they reach the logic on the first show, which also
 * makes the first query. Later changes to a filter go through Filtra. A pick, by double click or
 * Enter, goes to m_logica.Escolhe, whose result decides whether the dialog closes or returns to
 * the search text; Escolha then hands the outcome to the opener.
 */
#include "services/FrmPesqServGeral.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

REGISTRA_JANELA(TFrmPesqServGeral);

namespace {
// The list's own columns, in the order shown; the rest of the statement's fields stay hidden.
const char* const kVisiveis[] = {"CM_COD_SVS", "CLASSE", "CM_NOM_SV", "FORNEC", "VALOR", "TIPO"};
} // namespace

// Builds controls and connections but makes no service query, since svec, sPesq and the flags
// still have their defaults here; only the list of service types is read.
TFrmPesqServGeral::TFrmPesqServGeral(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmPesqServGeral"));
    setWindowTitle(s("PESQUISA GERAL DE SERVIÇOS <ESC - PARA FECHAR>"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    resize(980, 640);

    EdtPesq = cria<QLineEdit>(this, "EdtPesq");
    EdtPesq->setValidator(new TValidadorMaiusculas(EdtPesq));
    (ChkComEnter = cria<QCheckBox>(this, "ChkComEnter"))->setText(s("com ENTER"));
    // The defaults set here and below come before LigaStorage, which is given these controls by
    // name at the end of the constructor.
    ChkComEnter->setChecked(true);
    (CmbTipo = cria<QComboBox>(this, "CmbTipo"))->addItems(TPesqServGeral::TextosModo());
    (CmbBoxOrdena = cria<QComboBox>(this, "CmbBoxOrdena"))->addItems(TPesqServGeral::TextosOrdem());
    CmbBoxOrdena->setCurrentIndex(-1); // no order chosen: the description's
    (ChkIncluiInat = cria<QCheckBox>(this, "ChkIncluiInat"))->setText(s("Incluir inativos"));
    ChkIncluiInat->setChecked(true);
    auto* grupo = new TComboAoAbrir(this);
    grupo->setObjectName(s("CmbGrupo"));
    grupo->AoAbrir = [this]() { enchetipos(); };
    CmbGrupo = grupo;
    // One entry is there before the database is read, so the combo still offers "all types" when
    // enchetipos fails.
    CmbGrupo->addItem(TPesqServGeral::kTodos);
    EdtPesqVec = cria<QLineEdit>(this, "EdtPesqVec");
    EdtPesqVec->setValidator(new TValidadorMaiusculas(EdtPesqVec));
    (ChkFiltroAplic = cria<QCheckBox>(this, "ChkFiltroAplic"))->setText(s("Filtrar por veículo (aplicação)"));
    (ChkPrimeira = cria<QCheckBox>(this, "ChkPrimeira"))->setText(s("Trazer veículo apenas com a primeira palavra."));
    ChkPrimeira->setChecked(true);
    (btnCadSv = cria<QPushButton>(this, "btnCadSv"))->setText(s("Cad. Serviços"));
    // A QPushButton in a dialog is auto-default, so Enter in a text field could press it and open
    // the register.
    btnCadSv->setAutoDefault(false);
    (LblInstrucao = cria<QLabel>(this, "LblInstrucao"))
        ->setText(s("Dê um \"duplo clique\" sobre o serviço para inclui-lo na OS ou ORÇAMENTO. Tecle <ESC> para fechar essa janela"));

    // setModel comes before both the modelReset connection and the use of selectionModel() below:
    // it gives the view a new selection model, and a later setModel call would leave
    // currentRowChanged tied to the old one.
    wwDBGrid4 = cria<QTableView>(this, "wwDBGrid4");
    wwDBGrid4->setModel(&m_modelo);
    wwDBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid4->setAlternatingRowColors(true);
    wwDBGrid4->verticalHeader()->setDefaultSectionSize(wwDBGrid4->fontMetrics().height() + 6);
    wwDBGrid4->horizontalHeader()->setStretchLastSection(false);
    // Lets eventFilter see Enter before the table does, so the keyboard can pick a row too.
    wwDBGrid4->installEventFilter(this);

    (MemDescricao = cria<QPlainTextEdit>(this, "MemDescricao"))->setReadOnly(true);
    (MemAplicacao = cria<QPlainTextEdit>(this, "MemAplicacao"))->setReadOnly(true);
    const int linhas = fontMetrics().height() * 5;
    MemDescricao->setMaximumHeight(linhas);
    MemAplicacao->setMaximumHeight(linhas);

    // Escape goes through this action to ESCExecute, and from there through done, which decides
    // the dialog's result.
    ESC = new QAction(s("ESC"), this);
    ESC->setObjectName(s("ESC"));
    ESC->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(ESC);

    // ---- layout ----
    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(s("Pesquisa"), this), 0, 0);
    filtros->addWidget(EdtPesq, 0, 1, 1, 3);
    filtros->addWidget(ChkComEnter, 0, 4);
    filtros->addWidget(new QLabel(s("Tipo do filtro"), this), 0, 5);
    filtros->addWidget(CmbTipo, 0, 6);
    filtros->addWidget(btnCadSv, 0, 7);
    filtros->addWidget(new QLabel(s("Tipos de serviço"), this), 1, 0);
    filtros->addWidget(CmbGrupo, 1, 1);
    filtros->addWidget(new QLabel(s("Ordenar por"), this), 1, 2);
    filtros->addWidget(CmbBoxOrdena, 1, 3);
    filtros->addWidget(ChkIncluiInat, 1, 4);
    filtros->setColumnStretch(1, 2);
    filtros->setColumnStretch(3, 1);

    auto* veiculo = new QGroupBox(this);
    veiculo->setObjectName(s("GrpVeiculo"));
    auto* layVec = new QHBoxLayout(veiculo);
    layVec->addWidget(new QLabel(s("Veículo"), veiculo));
    layVec->addWidget(EdtPesqVec, 1);
    layVec->addWidget(ChkFiltroAplic);
    layVec->addWidget(ChkPrimeira);

    auto* baixo = new QGridLayout;
    baixo->addWidget(new QLabel(s("Descrição do que é feito"), this), 0, 0);
    baixo->addWidget(new QLabel(s("Aplicação"), this), 0, 1);
    baixo->addWidget(MemDescricao, 1, 0);
    baixo->addWidget(MemAplicacao, 1, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(filtros);
    raiz->addWidget(veiculo);
    raiz->addWidget(LblInstrucao);
    raiz->addWidget(wwDBGrid4, 1);
    raiz->addLayout(baixo);

    // ---- signals ----
    connect(EdtPesq, &QLineEdit::returnPressed, this, &TFrmPesqServGeral::EdtPesqReturn);
    // activated and clicked answer the user, not setCurrentIndex or setChecked, so code may set
    // these controls without a query. textChanged, connected below, does fire from code, hence the
    // signal blockers around setText.
    connect(CmbTipo, &QComboBox::activated, this, &TFrmPesqServGeral::Filtra);
    connect(CmbBoxOrdena, &QComboBox::activated, this, &TFrmPesqServGeral::Filtra);
    connect(ChkIncluiInat, &QCheckBox::clicked, this, &TFrmPesqServGeral::ChkIncluiInatClick);
    connect(CmbGrupo, &QComboBox::activated, this, &TFrmPesqServGeral::CmbGrupoChange);
    connect(EdtPesqVec, &QLineEdit::returnPressed, this, &TFrmPesqServGeral::EdtPesqVecReturn);
    connect(EdtPesqVec, &QLineEdit::textChanged, this, &TFrmPesqServGeral::EdtPesqVecChange);
    connect(ChkFiltroAplic, &QCheckBox::clicked, this, &TFrmPesqServGeral::ChkFiltroAplicClick);
    connect(ChkPrimeira, &QCheckBox::clicked, this, &TFrmPesqServGeral::ChkPrimeiraClick);
    connect(btnCadSv, &QPushButton::clicked, this, &TFrmPesqServGeral::btnCadSvClick);
    connect(wwDBGrid4, &QTableView::doubleClicked, this, &TFrmPesqServGeral::wwDBGrid4DblClick);
    connect(ESC, &QAction::triggered, this, &TFrmPesqServGeral::ESCExecute);
    // Runs after each reload. Slots run in connection order, and the view connected its own in
    // setModel, so its reset is done by the time the columns are hidden and the first row is made
    // current.
    connect(&m_modelo, &QAbstractItemModel::modelReset, this, [this]() {
        // The statement's order is the list's: hidden fields go, the supplier only when outsourced.
        for (int c = 0; c < m_modelo.columnCount(); ++c)
            wwDBGrid4->setColumnHidden(c, true);
        // Coluna is below zero for a field the statement doesn't return, and such a field is
        // skipped. bTerceiros is read at each reset, so the opener can still set it after
        // construction.
        for (const char* campo : kVisiveis) {
            const int c = m_modelo.Coluna(QString::fromLatin1(campo));
            if (c >= 0)
                wwDBGrid4->setColumnHidden(c, !bTerceiros && QLatin1String(campo) == QLatin1String("FORNEC"));
        }
        // Widths follow the font: with an average character of 7 pixels, the 46 letters of
        // CM_NOM_SV give 46 * 7 + 12 = 334 pixels.
        const int letra = wwDBGrid4->fontMetrics().averageCharWidth();
        for (auto [campo, letras] : {std::pair{"CM_COD_SVS", 12}, {"CLASSE", 6}, {"CM_NOM_SV", 46}, {"FORNEC", 30},
                                     {"VALOR", 12}, {"TIPO", 24}}) {
            const int c = m_modelo.Coluna(QString::fromLatin1(campo));
            if (c >= 0)
                wwDBGrid4->setColumnWidth(c, letras * letra + 12);
        }
        // The current cell is put in a visible column, as the first column of the statement may be
        // hidden.
        if (m_modelo.rowCount() > 0)
            wwDBGrid4->setCurrentIndex(m_modelo.index(0, m_modelo.Coluna(QStringLiteral("CM_COD_SVS"))));
        // Called directly because an empty list sets no current row, so currentRowChanged would
        // not come to refresh the memos.
        linhaAtual();
    });
    connect(wwDBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmPesqServGeral::linhaAtual);

    // CmbGrupo and CmbBoxOrdena are not in this list; they start from the values given above.
    m_p.LigaStorage(this, {{s("ChkIncluiInat"), s("tcheckbox"), s("Checked")},
                           {s("ChkComEnter"), s("tcheckbox"), s("Checked")},
                           {s("ChkFiltroAplic"), s("tcheckbox"), s("Checked")},
                           {s("ChkPrimeira"), s("tcheckbox"), s("Checked")},
                           {s("CmbTipo"), s("tcombobox"), s("ItemIndex")}});
    m_p.LigaPrevineFormHide(this);
    enchetipos();
}

// Reloads the service types, at construction and as the combo's AoAbrir, keeping the user's choice
// by its text because its position may change. A type no longer in the list falls back to the
// first entry.
void TFrmPesqServGeral::enchetipos()
{
    const QString atual = CmbGrupo->currentText();
    QStringList tipos;
    // The types are read before the combo is cleared, so a database error leaves the old list and
    // choice in place.
    try {
        tipos = m_logica.Tipos();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    const QSignalBlocker bloqueio(CmbGrupo);
    CmbGrupo->clear();
    CmbGrupo->addItems(tipos);
    const int i = CmbGrupo->findText(atual);
    CmbGrupo->setCurrentIndex(i < 0 ? 0 : i);
}

// Takes a snapshot of the controls for one query. Only index 1 of CmbTipo means Tem; anything
// else, including -1 for no selection, means IniciaCom.
TPesqServGeral::TFiltro TFrmPesqServGeral::Filtro() const
{
    TPesqServGeral::TFiltro f;
    f.sTexto = EdtPesq->text();
    f.modo = CmbTipo->currentIndex() == 1 ? TPesqServGeral::TModoTexto::Tem : TPesqServGeral::TModoTexto::IniciaCom;
    f.bInativos = ChkIncluiInat->isChecked();
    f.sTipo = CmbGrupo->currentText().isEmpty() ? TPesqServGeral::kTodos : CmbGrupo->currentText();
    f.bFiltraVeiculo = ChkFiltroAplic->isChecked();
    f.sVeiculo = EdtPesqVec->text();
    // The index is cast straight to TOrdem, so the texts from TextosOrdem must stay in step with
    // the enum's values; -1 is passed when no order was chosen.
    f.ordem = static_cast<TPesqServGeral::TOrdem>(CmbBoxOrdena->currentIndex());
    return f;
}

// Sets up the search on the first show only; m_mostrada keeps a later show from overwriting what
// the user has typed since.
void TFrmPesqServGeral::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The flags must reach m_logica before the Filtra call at the end, which already depends on
    // them.
    m_logica.bSeleciona = bSeleciona;
    m_logica.bNFE = bNFE;
    m_logica.bTerceiros = bTerceiros;
    {
        // m_mostrada is already true here, so without the blocker a text that came out empty would
        // make EdtPesqVecChange run an extra query. An svec of " gol 1.0 " goes in as "GOL 1.0"
        // and is then cut by PrimeiraPalavra if ChkPrimeira is ticked.
        const QSignalBlocker bloqueio(EdtPesqVec);
        if (!svec.trimmed().isEmpty())
            EdtPesqVec->setText(svec.trimmed().toUpper());
        if (!svec.trimmed().isEmpty() && ChkPrimeira->isChecked())
            EdtPesqVec->setText(TPesqServGeral::PrimeiraPalavra(EdtPesqVec->text()));
    }
    if (!sPesq.trimmed().isEmpty())
        EdtPesq->setText(sPesq.toUpper());
    focaPesquisa();
    Filtra();
}

void TFrmPesqServGeral::focaPesquisa()
{
    EdtPesq->setFocus();
    EdtPesq->selectAll();
}

// Common end of the filter handlers. On a database error the message is shown and the focus stays
// where it was.
void TFrmPesqServGeral::Filtra()
{
    try {
        m_logica.Filtra(Filtro(), m_modelo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    // With ChkComEnter ticked, a search that finds rows moves the focus to the list, so Enter
    // picks the current one; with no rows the user stays in the filter.
    if (m_modelo.rowCount() > 0 && ChkComEnter->isChecked() && isVisible())
        wwDBGrid4->setFocus();
}

// The two long texts are read from the model by field name, so they need not be visible columns.
void TFrmPesqServGeral::linhaAtual()
{
    const int linha = wwDBGrid4->currentIndex().row();
    MemDescricao->setPlainText(m_modelo.Campo(linha, QStringLiteral("CM_DES_SV")).toString());
    MemAplicacao->setPlainText(m_modelo.Campo(linha, QStringLiteral("CM_APL_SV")).toString());
}

// Enter in the search text is an explicit request, so the focus goes to a list with rows even when
// ChkComEnter is unticked.
void TFrmPesqServGeral::EdtPesqReturn()
{
    Filtra();
    if (m_modelo.rowCount() > 0)
        wwDBGrid4->setFocus();
}

// Enter on a vehicle text turns the vehicle filter on. setChecked emits no clicked signal, so the
// query is called here.
void TFrmPesqServGeral::EdtPesqVecReturn()
{
    if (EdtPesqVec->text().trimmed().isEmpty())
        return;
    ChkFiltroAplic->setChecked(true);
    Filtra();
}

// Clearing the vehicle text searches again at once; other edits wait for Enter. Before the first
// show there is nothing to refresh.
void TFrmPesqServGeral::EdtPesqVecChange()
{
    if (m_mostrada && EdtPesqVec->text().trimmed().isEmpty())
        Filtra();
}

void TFrmPesqServGeral::ChkIncluiInatClick()
{
    Filtra();
}

void TFrmPesqServGeral::ChkFiltroAplicClick()
{
    Filtra();
}

// Ticking shortens the text already in the field; unticking searches again but doesn't bring back
// the words cut off. The blocker leaves one query, the one at the end.
void TFrmPesqServGeral::ChkPrimeiraClick()
{
    if (ChkPrimeira->isChecked() && !EdtPesqVec->text().trimmed().isEmpty()) {
        const QSignalBlocker bloqueio(EdtPesqVec);
        EdtPesqVec->setText(TPesqServGeral::PrimeiraPalavra(EdtPesqVec->text().trimmed()));
    }
    Filtra();
}

void TFrmPesqServGeral::CmbGrupoChange()
{
    Filtra();
}

// Needs screen 33. The modal register may have changed services, so the list is read again when it
// closes.
void TFrmPesqServGeral::btnCadSvClick()
{
    if (!m_p.TemAutorizacao(33))
        return;
    Janelas::AbreModal(s("TFrmCadsv"), m_p, this);
    Filtra();
}

// Picks the current row, not an index from the signal, so that Enter can share it through
// eventFilter. The search text goes along because it may hold a quantity before the service.
void TFrmPesqServGeral::wwDBGrid4DblClick()
{
    const TPesqServGeral::TServico sv = TPesqServGeral::Servico(m_modelo, wwDBGrid4->currentIndex().row());
    TPesqServGeral::TResultado r = TPesqServGeral::TResultado::Nada;
    try {
        r = m_logica.Escolhe(sv, EdtPesq->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    // Only Selecionado closes the dialog. After Incluido or FocoPesquisa the search text is
    // selected, so typing replaces it for the next service.
    switch (r) {
    case TPesqServGeral::TResultado::Selecionado: accept(); return;
    case TPesqServGeral::TResultado::Incluido:
    case TPesqServGeral::TResultado::FocoPesquisa: focaPesquisa(); return;
    case TPesqServGeral::TResultado::Nada: return;
    }
}

void TFrmPesqServGeral::ESCExecute()
{
    reject();
}

// reject, and with it Esc or the title bar's close button, arrives here with Rejected. In list
// mode it becomes Accepted, so the opener keeps the picks already made; in single pick it stays a
// cancel.
void TFrmPesqServGeral::done(int r)
{
    QDialog::done(bSeleciona ? r : QDialog::Accepted);
}

// QLineEdit passes Enter on to its parent after returnPressed, and QDialog would then look for a
// default button to press. Stopping it here leaves the search as its only effect.
void TFrmPesqServGeral::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept(); // no default button
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmPesqServGeral::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Back from the quantity prompt or the register, or brought forward, the user types again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_mostrada)
        focaPesquisa();
}

// Returning true consumes the key, so the table doesn't handle an Enter that has already picked a
// row.
bool TFrmPesqServGeral::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == wwDBGrid4 && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            wwDBGrid4DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// List mode gives the picks at any time, even an empty list. Single pick needs both an accepted
// result and a key of at least 0, as 0 is a valid choice; otherwise the QVariant is invalid.
QVariant TFrmPesqServGeral::Escolha() const
{
    if (!bSeleciona)
        return QVariant::fromValue(m_logica.Escolhidos());
    return result() == QDialog::Accepted && m_logica.Selecionado() >= 0 ? QVariant(m_logica.Selecionado()) : QVariant();
}
