/*
 * Runs a vehicle search from the typed model text and shows the result in a grid. Enter in the
 * edit searches again, while Enter in the grid, a double click or the button takes the current
 * row. The choice is copied into the public members before accept(), so the opener can read it
 * once the modal call returns.
 */
#include "customers/FrmPesqVec.h"

#include "customers/FrmNovoCadVec.h"
#include "customers/VeiculosSistema.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPesqVec);

namespace {

} // namespace

TFrmPesqVec::TFrmPesqVec(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmPesqVec"));
    setWindowTitle(s("PESQUISA DE VEÍCULO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    EdtModelo = cria<QLineEdit>(this, "EdtModelo");
    EdtModelo->setValidator(new TValidadorMaiusculas(EdtModelo));
    EdtModelo->installEventFilter(this);
    QryPesq = new QSqlQueryModel(this);
    QryPesq->setObjectName(s("QryPesq"));
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    PreparaGradeLista(DBGrid1, QryPesq);
    DBGrid1->installEventFilter(this);
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    BtnSelecionar->setAutoDefault(false);
    LblDica = cria<QLabel>(this, "LblDica");
    LblDica->setText(s("Tecle ou de um duplo clique na grade para selecionar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(s("MODELO"), this));
    topo->addWidget(EdtModelo, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblDica);
    rodape->addStretch();
    rodape->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(rodape);
    resize(640, 480);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmPesqVec::BtnSelecionarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmPesqVec::BtnSelecionarClick);
    // Comes last because it uses the edit, the model and the grid; it fills the grid before the
    // window is first shown.
    Filtra();
}

void TFrmPesqVec::Filtra()
{
    try {
        TVeiculosSistema(m_p).FiltraPesquisa(*QryPesq, EdtModelo->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // Columns 2 and 3 carry the maker and model codes that BtnSelecionarClick reads. They are
    // hidden after the query because the model has no columns until one has run.
    DBGrid1->setColumnHidden(2, true);
    DBGrid1->setColumnHidden(3, true);
    // Preselects the first row, so Enter in the grid works without a click.
    if (QryPesq->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void TFrmPesqVec::BtnSelecionarClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no current cell the first row is taken. An empty result leaves at the next test, so row
    // 0 is never read from it.
    const int linha = i.isValid() ? i.row() : 0;
    if (QryPesq->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum veículo para ser selecionado."), s("Aviso"));
        return;
    }
    const QSqlRecord r = QryPesq->record(linha);
    // Reads by position, so the query must keep the order maker name, model name, maker code,
    // model code.
    sMontadora = r.value(0).toString();
    sModelo = r.value(1).toString();
    iCodMontadora = r.value(2).toInt();
    iCodModelo = r.value(3).toInt();
    accept();
}

bool TFrmPesqVec::eventFilter(QObject* o, QEvent* e)
{
    // The filter runs before the edit handles the event, and that handling may move the cursor and
    // drop a selection made now. The zero timer selects after it is done, so typing replaces the
    // old text.
    if (o == EdtModelo && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease))
        QTimer::singleShot(0, EdtModelo, &QLineEdit::selectAll);
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == EdtModelo)
                Filtra();
            else if (o == DBGrid1)
                BtnSelecionarClick();
            else
                return QDialog::eventFilter(o, e);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
