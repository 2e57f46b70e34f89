/*
 * Searches supplies by description or code and hands the picked one to the opener. Filtra turns
 * the fields into a filter for m_pesq and shows its query in QryBusca. Enter is caught by
 * eventFilter: in the search box it searches and moves to the grid, and in the grid it picks, as
 * the double click and the button do. The pick stays inside m_pesq, where Escolha reads it after
 * btnSelecionarClick has accepted the dialog.
 */
#include "services/FrmPesqInsumo.h"

#include "database/ErroBanco.h"
#include "services/PesqInsumo.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPesqInsumo);

namespace {
// Grid columns of the query, in order; the location (last) is not shown.
const char* const kTitulos[] = {"Cód. Fab.", "Cód. Loja", "Descrição", "Un.", "Qtd. Estq.",
                                "Qtd. Disp.", "Fabricante", "Cód. Sistema", "Cód. Barras"};
// Both count from zero along the query's columns: 7 is "Cód. Sistema" in kTitulos, and 9 lies just
// past its nine titles (0 to 8), so Filtra gives it no header. A change in the order of the
// query's columns must be matched here.
constexpr int kColCodEst = 7;
constexpr int kColLocal = 9;
} // namespace

TFrmPesqInsumo::TFrmPesqInsumo(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_pesq(std::make_unique<TPesqInsumo>(principal))
{
    setObjectName(QStringLiteral("FrmPesqInsumo"));
    setWindowTitle(s("PESQUISA DE INSUMOS"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(960, 560);

    (GrpPesq = cria<QGroupBox>(this, "GrpPesq"))->setTitle(s("PESQUISA"));
    EdtPesq = cria<QLineEdit>(GrpPesq, "EdtPesq");
    EdtPesq->setToolTip(s("DESCRIÇÃO OU CÓDIGO"));
    EdtPesq->setPlaceholderText(s("DESCRIÇÃO OU CÓDIGO"));
    (ChkComEnter = cria<QCheckBox>(GrpPesq, "ChkComEnter"))->setText(s("com ENTER"));
    ChkComEnter->setChecked(true);
    CmbTipo = cria<QComboBox>(GrpPesq, "CmbTipo");
    CmbTipo->addItems({s("Inicia com"), s("Tem")});
    CmbTipo->setCurrentIndex(0);
    (ChkIncluiInat = cria<QCheckBox>(GrpPesq, "ChkIncluiInat"))->setText(s("Incluir inativos"));
    (btnSelecionar = cria<QPushButton>(GrpPesq, "btnSelecionar"))->setText(s("Selecionar"));
    // Otherwise the button could become the dialog's default and be pressed by an Enter meant for
    // another control.
    btnSelecionar->setAutoDefault(false);
    auto* linha = new QHBoxLayout(GrpPesq);
    linha->addWidget(EdtPesq, 1);
    linha->addWidget(ChkComEnter);
    linha->addWidget(CmbTipo);
    linha->addWidget(ChkIncluiInat);
    linha->addWidget(btnSelecionar);

    QryBusca = new TModeloConsulta(this);
    QryBusca->setObjectName(QStringLiteral("QryBusca"));
    DBGridBusca = cria<QTableView>(this, "DBGridBusca");
    DBGridBusca->setModel(QryBusca);
    DBGridBusca->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridBusca->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridBusca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridBusca->setAlternatingRowColors(true);
    DBGridBusca->verticalHeader()->hide();
    DBGridBusca->installEventFilter(this);
    EdtPesq->installEventFilter(this);

    LblNota = cria<QLabel>(this, "LblNota");
    LblNota->setText(s("Dê um \"duplo clique\" ou tecle enter sobre o produto para seleciona-lo."));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(GrpPesq);
    raiz->addWidget(DBGridBusca, 1);
    raiz->addWidget(LblNota);

    // Unlike textChanged, textEdited is not emitted by setText, so the upper-casing in
    // EdtPesqChange does not call itself again.
    connect(EdtPesq, &QLineEdit::textEdited, this, &TFrmPesqInsumo::EdtPesqChange);
    connect(CmbTipo, &QComboBox::activated, this, &TFrmPesqInsumo::CmbTipoCloseUp);
    connect(ChkIncluiInat, &QCheckBox::clicked, this, &TFrmPesqInsumo::ChkIncluiInatClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFrmPesqInsumo::btnSelecionarClick);
    connect(DBGridBusca, &QTableView::doubleClicked, this, &TFrmPesqInsumo::DBGridBuscaDblClick);

    m_p.AbreCfgGer();
    m_p.LigaStorage(this, {{s("ChkComEnter"), s("tcheckbox"), s("Checked")},
                           {s("ChkIncluiInat"), s("tcheckbox"), s("Checked")},
                           {s("CmbTipo"), s("tcombobox"), s("ItemIndex")}});
    m_p.LigaPrevineFormHide(this);
}

// Defined here because the header only declares TPesqInsumo, and unique_ptr needs the complete
// type to delete it.
TFrmPesqInsumo::~TFrmPesqInsumo() = default;

// The first search waits for the showing, so that it takes in whatever the opener set after
// construction. Showing the dialog again keeps the list.
void TFrmPesqInsumo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bFiltrou) {
        m_bFiltrou = true;
        Filtra();
        EdtPesq->setFocus();
    }
}

void TFrmPesqInsumo::Filtra()
{
    TPesqInsumo::TFiltro f;
    f.sTexto = EdtPesq->text();
    f.tipo = CmbTipo->currentIndex() == 1 ? TPesqInsumo::TTipo::Tem : TPesqInsumo::TTipo::IniciaCom;
    f.bIncluiInativos = ChkIncluiInat->isChecked();
    try {
        QryBusca->setQuery(m_pesq->Filtra(f));
    } catch (const TErroBanco& erro) {
        // A failed search leaves no rows from an earlier one, which could be picked as if they
        // matched the text now in the box.
        QryBusca->clear();
        m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // Titles, hidden column and widths depend on the columns of the result, so they follow each
    // successful query.
    for (int i = 0; i < int(std::size(kTitulos)); ++i)
        QryBusca->setHeaderData(i, Qt::Horizontal, s(kTitulos[i]));
    DBGridBusca->setColumnHidden(kColLocal, true);
    LarguraPelosTitulos(DBGridBusca, QStringLiteral("CM_DES_PROD"));
    // Makes the first row current, at its description, so that Enter in the grid has a row to
    // pick.
    if (QryBusca->rowCount() > 0)
        DBGridBusca->setCurrentIndex(QryBusca->index(0, 2));
}

// Without "com ENTER" each edit runs a query; with it, typing only changes the text.
void TFrmPesqInsumo::EdtPesqChange()
{
    const QString maiusculo = EdtPesq->text().toUpper();
    if (maiusculo != EdtPesq->text()) {
        // setText moves the cursor to the end. A "l" typed inside "FITRO" gives "FIlTRO" with the
        // cursor at 3; it becomes "FILTRO" and the cursor returns to 3 instead of staying at 6.
        const int pos = EdtPesq->cursorPosition();
        EdtPesq->setText(maiusculo);
        EdtPesq->setCursorPosition(pos);
    }
    if (!ChkComEnter->isChecked())
        Filtra();
}

// With no rows the focus stays in the box, ready for another text. With rows, a second Enter falls
// on the grid and picks.
void TFrmPesqInsumo::EdtPesqEnter()
{
    Filtra();
    if (QryBusca->rowCount() > 0)
        DBGridBusca->setFocus();
}

void TFrmPesqInsumo::ChkIncluiInatClick()
{
    Filtra();
}

void TFrmPesqInsumo::CmbTipoCloseUp()
{
    Filtra();
}

void TFrmPesqInsumo::DBGridBuscaDblClick()
{
    btnSelecionarClick();
}

// With no current row the first one is taken, and with an empty grid the code passed on is 0. The
// dialog closes only when Seleciona returns true.
void TFrmPesqInsumo::btnSelecionarClick()
{
    int iCodEst = 0;
    if (QryBusca->rowCount() > 0) {
        const int linha = DBGridBusca->currentIndex().isValid() ? DBGridBusca->currentIndex().row() : 0;
        iCodEst = QryBusca->data(QryBusca->index(linha, kColCodEst)).toInt();
    }
    // A cancelled quantity keeps the finder open with nothing picked.
    if (m_pesq->Seleciona(iCodEst, bInclusao))
        accept();
}

// The value is invalid until something has been picked. The opener must read it as the type that
// bLista determines: a single TProdutoEscolhido or a QList holding one.
QVariant TFrmPesqInsumo::Escolha() const
{
    const std::optional<TProdutoEscolhido>& e = m_pesq->Escolhido();
    if (!e)
        return {};
    return bLista ? QVariant::fromValue(QList<TProdutoEscolhido>{*e}) : QVariant::fromValue(*e);
}

bool TFrmPesqInsumo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true keeps the
        // event from QDialog, which would use Enter to press a default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (o == EdtPesq) {
                EdtPesqEnter();
                return true;
            }
            if (o == DBGridBusca) {
                btnSelecionarClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
