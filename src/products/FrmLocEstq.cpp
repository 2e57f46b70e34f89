/*
 * Lists stock locations, narrows them by the start of their description and lets the user pick one
 * for a product. TLocEstq runs the query, asks for confirmation and keeps the chosen code;
 * TFrmLocEstq puts a filter field and a grid over its model. The button, a double click and Enter
 * in the grid all end in BtnUsarClick, which closes the dialog only when Usa agrees. Escolhe wraps
 * the whole exchange for a caller and returns the code, or -1.
 */
#include "products/FrmLocEstq.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Editores.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

REGISTRA_JANELA(TFrmLocEstq);

namespace {
} // namespace

TLocEstq::TLocEstq(TDMPrincipal& principal) : m_p(principal), m_modelo(std::make_unique<QSqlQueryModel>()) {}

// An empty filter lists every location. With "PRAT", "PRATELEIRA 2" is found but "SUB PRATELEIRA"
// is not. The code as second sort key keeps equal descriptions in a steady order.
void TLocEstq::Abre(const QString& sFiltro)
{
    QSqlQuery q(m_p.DBAUTO());
    if (sFiltro.isEmpty()) {
        Executa(q, QStringLiteral("SELECT CM_COD_LOCAL, CM_DES_CRI FROM TAB_LOCAL_PROD ORDER BY CM_DES_CRI, CM_COD_LOCAL"));
    } else {
        // The typed text is the description's start as it stands: no character of it is a pattern.
        q.prepare(QStringLiteral("SELECT CM_COD_LOCAL, CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_DES_CRI STARTING WITH ? "
                                 "ORDER BY CM_DES_CRI, CM_COD_LOCAL"));
        q.addBindValue(sFiltro);
        Executa(q);
    }
    m_modelo->setQuery(std::move(q));
    // The model may fetch rows in blocks, and rowCount counts only those fetched. Reading to the
    // end makes Linhas the true total, on which the range check in Usa relies.
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    // Header texts are accepted only for columns that exist, so they are set after the query has
    // given the model its columns.
    m_modelo->setHeaderData(0, Qt::Horizontal, s("Código"));
    m_modelo->setHeaderData(1, Qt::Horizontal, s("Descrição"));
}

int TLocEstq::Linhas() const
{
    return m_modelo->rowCount();
}

// A row outside the list gives 0 and no error, so callers check the range first.
int TLocEstq::Codigo(int iLinha) const
{
    return m_modelo->index(iLinha, 0).data().toInt();
}

// True only when the row exists, the user confirms and UsarNoProduto, if set, accepts the code.
// The code is stored before that call and stays stored even when it is refused, so it counts only
// after a true result.
bool TLocEstq::Usa(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (Linhas() == 0 || iLinha < 0 || iLinha >= Linhas()) {
        msg.Aviso(s("Nenhuma localização selecionada."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja utilizar essa localização?")))
        return false;
    iCodLocalSel = Codigo(iLinha);
    return !UsarNoProduto || UsarNoProduto(iCodLocalSel);
}

TFrmLocEstq::TFrmLocEstq(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_loc(principal)
{
    setObjectName(QStringLiteral("FrmLocEstq"));
    setWindowTitle(s("LOCALIZAÇÃO NO ESTOQUE"));
    EdtFiltro = cria<QLineEdit>(this, "EdtFiltro");
    EdtFiltro->setValidator(new TValidadorMaiusculas(EdtFiltro));
    GridLocal = cria<QTableView>(this, "GridLocal");
    GridLocal->setModel(&m_loc.Modelo());
    GridLocal->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridLocal->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLocal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLocal->verticalHeader()->hide();
    GridLocal->horizontalHeader()->setStretchLastSection(true);
    BtnUsar = cria<QPushButton>(this, "BtnUsar");
    BtnUsar->setText(QStringLiteral("Usar no produto"));
    BtnCadastro = cria<QPushButton>(this, "BtnCadastro");
    BtnCadastro->setText(QStringLiteral("Cadastro"));
    // With auto-default off on both buttons, Enter in the filter field runs the search without
    // pressing one of them too.
    BtnCadastro->setAutoDefault(false);
    BtnUsar->setAutoDefault(false);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(s("Localização:"), this));
    filtro->addWidget(EdtFiltro, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCadastro);
    botoes->addStretch(1);
    botoes->addWidget(BtnUsar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtro);
    l->addWidget(GridLocal, 1);
    l->addLayout(botoes);
    resize(520, 420);

    connect(BtnUsar, &QPushButton::clicked, this, &TFrmLocEstq::BtnUsarClick);
    connect(BtnCadastro, &QPushButton::clicked, this, &TFrmLocEstq::BtnCadastroClick);
    connect(EdtFiltro, &QLineEdit::returnPressed, this, &TFrmLocEstq::EdtFiltroEnter);
    // The double-clicked row is already the current one, so the index in the signal is not needed.
    connect(GridLocal, &QTableView::doubleClicked, this, [this] { BtnUsarClick(); });
    GridLocal->installEventFilter(this);
    m_p.LigaPrevineFormHide(this);
    m_loc.Abre();
}

// Opens the dialog modally and waits. The result is -1 when the window cannot be created as this
// type or is left without a choice; usar may refuse a code, which keeps the dialog open.
int TFrmLocEstq::Escolhe(TDMPrincipal& principal, QWidget* pai, int iCodEst, const std::function<bool(int)>& usar)
{
    std::unique_ptr<QDialog> frm(Janelas::Cria(QStringLiteral("TFrmLocEstq"), principal, pai));
    auto* loc = qobject_cast<TFrmLocEstq*>(frm.get());
    if (!loc)
        return -1;
    loc->iCodEst = iCodEst;
    loc->UsarNoProduto() = usar;
    // The code is read here while the dialog still exists; frm deletes it on return.
    return loc->exec() == QDialog::Accepted ? loc->CodLocalSel() : -1;
}

void TFrmLocEstq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Selects the first row so that Enter in the grid has a target, but keeps a row that is
    // already current.
    if (m_loc.Linhas() > 0 && !GridLocal->currentIndex().isValid())
        GridLocal->selectRow(0);
}

bool TFrmLocEstq::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == GridLocal && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BtnUsarClick();
            // The key is consumed, so neither the grid nor the dialog acts on it again. Enter on
            // the keypad has its own key code, hence the two tests.
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmLocEstq::EdtFiltroEnter()
{
    m_loc.Abre(EdtFiltro->text().trimmed());
    // A new query drops the current row, so the first one is selected. When nothing matches, the
    // focus is not moved and the text can be corrected at once.
    if (m_loc.Linhas() > 0) {
        GridLocal->selectRow(0);
        GridLocal->setFocus();
    }
}

void TFrmLocEstq::BtnCadastroClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadLocalizacao"), m_p, this);
    // Rereads the list to show changes made in that window. A filter typed but not yet entered
    // takes effect here as well.
    EdtFiltroEnter();
}

void TFrmLocEstq::BtnUsarClick()
{
    const QModelIndex atual = GridLocal->currentIndex();
    // Without a current row the first one is offered; on an empty list -1 makes Usa show its
    // warning. The dialog stays open after any refusal.
    if (m_loc.Usa(atual.isValid() ? atual.row() : (m_loc.Linhas() > 0 ? 0 : -1)))
        accept();
}
