/*
 * Shows the event log in a grid, filtered by kind, user, text and period. The constructor only
 * builds the controls and sets the dates; each showing starts a one-second timer, whose slot
 * connects to the log database, fills the two lists and runs the first query. From then on the
 * filter controls lead to Filtra, which gathers their values and has TLogEventos refill QryLog,
 * the model behind the grid. A panel covers the grid whenever the period cannot be queried.
 */
#include "access/FrmLOG.h"

#include "access/LogEventos.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QApplication>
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
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedLayout>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLOG);

namespace {
// Kept in calendar order, because the list index plus one is used as the month number.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                              "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
}

TFrmLOG::TFrmLOG(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLOG"));
    setWindowTitle(QStringLiteral("LOG"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    auto* filtro = new QGroupBox(QStringLiteral("FILTRO"), this);
    auto* gf = new QGridLayout(filtro);
    CmbTipo = new QComboBox(filtro);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbUsuario = new QComboBox(filtro);
    CmbUsuario->setObjectName(QStringLiteral("CmbUsuario"));
    EdtRegistro = new QLineEdit(filtro);
    EdtRegistro->setObjectName(QStringLiteral("EdtRegistro"));
    // The field is made the validator's parent because setValidator does not take ownership.
    EdtRegistro->setValidator(new TValidadorMaiusculas(EdtRegistro));
    gf->addWidget(new QLabel(QStringLiteral("Tipo:"), filtro), 0, 0);
    gf->addWidget(CmbTipo, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Usuário:"), filtro), 1, 0);
    gf->addWidget(CmbUsuario, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Registro:"), filtro), 2, 0);
    gf->addWidget(EdtRegistro, 2, 1);
    gf->addWidget(new QLabel(QStringLiteral("<enter>"), filtro), 2, 2);

    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO"), this);
    auto* gp = new QGridLayout(periodo);
    EdtDe = new TEditData(periodo);
    EdtDe->setObjectName(QStringLiteral("EdtDe"));
    EdtAte = new TEditData(periodo);
    EdtAte->setObjectName(QStringLiteral("EdtAte"));
    CmbMes = new QComboBox(periodo);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    for (const char* m : kMeses)
        CmbMes->addItem(QString::fromUtf8(m));
    BtnMesAnterior = new QPushButton(QStringLiteral("<"), periodo);
    BtnMesAnterior->setObjectName(QStringLiteral("BtnMesAnterior"));
    BtnMesAnterior->setToolTip(QStringLiteral("Retornar um mês"));
    BtnMesSeguinte = new QPushButton(QStringLiteral(">"), periodo);
    BtnMesSeguinte->setObjectName(QStringLiteral("BtnMesSeguinte"));
    BtnMesSeguinte->setToolTip(QStringLiteral("Avançar um mês"));
    ChkSemPeriodo = new QCheckBox(QStringLiteral("Sem Período"), periodo);
    ChkSemPeriodo->setObjectName(QStringLiteral("ChkSemPeriodo"));
    gp->addWidget(new QLabel(QStringLiteral("De"), periodo), 0, 0);
    gp->addWidget(EdtDe, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Até"), periodo), 0, 2);
    gp->addWidget(EdtAte, 0, 3);
    gp->addWidget(BtnMesAnterior, 1, 0);
    gp->addWidget(CmbMes, 1, 1, 1, 2);
    gp->addWidget(BtnMesSeguinte, 1, 3);
    gp->addWidget(ChkSemPeriodo, 2, 0, 1, 4);
    topo->addWidget(filtro, 1);
    topo->addWidget(periodo);
    lay->addLayout(topo);

    // The grid and the cover over it share one place.
    auto* area = new QWidget(this);
    auto* pilha = new QStackedLayout(area);
    // StackAll keeps both widgets visible in the same place, so showing or hiding the cover is
    // enough to hide or reveal the grid.
    pilha->setStackingMode(QStackedLayout::StackAll);
    QryLog = new QSqlQueryModel(this);
    QryLog->setObjectName(QStringLiteral("QryLog"));
    DBGrid1 = new QTableView(area);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setWordWrap(true);
    // Rows a tenth taller than the default. The multiplication comes first because 11 / 10 alone
    // is 1 in integers: a default of 30 gives 330 / 10 = 33.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->verticalHeader()->defaultSectionSize() * 11 / 10);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setModel(QryLog);
    PnlCarregar = new QWidget(area);
    PnlCarregar->setObjectName(QStringLiteral("PnlCarregar"));
    // Without its own background a plain child widget would let the grid show through.
    PnlCarregar->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(PnlCarregar);
    lc->addStretch();
    lc->addWidget(new QLabel(QStringLiteral("Clique em CARREGAR GRADE ou tecle ENTER no campo DATA ATÉ"), PnlCarregar), 0,
                  Qt::AlignCenter);
    BtnCarregarGrade = new QPushButton(QStringLiteral("Carregar Grade"), PnlCarregar);
    BtnCarregarGrade->setObjectName(QStringLiteral("BtnCarregarGrade"));
    // Push buttons in a QDialog are autoDefault unless told otherwise, and Enter in a field would
    // click one of them.
    BtnCarregarGrade->setAutoDefault(false);
    lc->addWidget(BtnCarregarGrade, 0, Qt::AlignCenter);
    lc->addStretch();
    pilha->addWidget(PnlCarregar);
    pilha->addWidget(DBGrid1);
    PnlCarregar->hide();
    lay->addWidget(area, 1);
    for (QPushButton* b : {BtnMesAnterior, BtnMesSeguinte})
        b->setAutoDefault(false);
    resize(1000, 600);

    // Opening: the current month of the server, up to today.
    const QDate hoje = m_p.DataServidor();
    // On 15 March this gives 1 March to 15 March and list index 2.
    EdtAte->setDate(hoje);
    EdtDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbMes->setCurrentIndex(hoje.month() - 1);

    TimerConecta = new QTimer(this);
    TimerConecta->setObjectName(QStringLiteral("TimerConecta"));
    TimerConecta->setSingleShot(true);
    TimerConecta->setInterval(1000);
    connect(TimerConecta, &QTimer::timeout, this, &TFrmLOG::TimerConectaTimer);

    // activated fires only on a user's choice, so filling the lists or setting the month from code
    // starts no query.
    connect(CmbTipo, qOverload<int>(&QComboBox::activated), this, &TFrmLOG::Filtra);
    connect(CmbUsuario, qOverload<int>(&QComboBox::activated), this, &TFrmLOG::Filtra);
    connect(EdtRegistro, &QLineEdit::returnPressed, this, &TFrmLOG::Filtra);
    connect(CmbMes, qOverload<int>(&QComboBox::activated), this, &TFrmLOG::CmbMesChange);
    connect(ChkSemPeriodo, &QCheckBox::clicked, this, &TFrmLOG::ChkSemPeriodoMouseUp);
    connect(BtnCarregarGrade, &QPushButton::clicked, this, &TFrmLOG::Filtra);
    for (QDateEdit* d : {EdtDe, EdtAte}) {
        connect(d, &QDateEdit::editingFinished, this, &TFrmLOG::Filtra);
        d->installEventFilter(this);
    }
    EdtRegistro->installEventFilter(this);
    m_p.LigaPrevineFormHide(this);
}

void TFrmLOG::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Connecting waits until the window has had time to appear. The timer is single-shot, so
    // showing the window again connects and reloads the lists once more.
    TimerConecta->start();
}

bool TFrmLOG::eventFilter(QObject* o, QEvent* e)
{
    // Enter applies a filter field; it must not press a default button and close the window.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The text field gets its Enter back, since its returnPressed already runs Filtra;
            // calling it here too would query twice. For the date fields the filter runs Filtra
            // itself and consumes the key.
            if (o != EdtRegistro)
                Filtra();
            else
                return false;
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmLOG::TimerConectaTimer()
{
    // Without the log database there is nothing to show: the window closes after the notice,
    // before any list or query is tried.
    if (!m_p.ConectaLOG()) {
        m_p.Mensagens().Aviso(QStringLiteral("Não foi possível se conectar com o BANCO DE DADOS DE LOG."), QStringLiteral("Aviso"));
        reject();
        return;
    }
    try {
        TLogEventos log(m_p);
        // Cleared first so that a second showing does not duplicate the entries. This also drops
        // the user's earlier choice.
        CmbTipo->clear();
        CmbTipo->addItems(log.Tipos());
        CmbUsuario->clear();
        CmbUsuario->addItems(log.Usuarios());
    } catch (const TErroBanco& e) {
        // A failure while loading the lists is reported but does not stop the first query; a list
        // left empty counts as kTodos in Filtra.
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Filtra();
}

void TFrmLOG::Filtra()
{
    // The cover goes up first and comes down only when the period is accepted, so an early return
    // leaves it over the old rows.
    PnlCarregar->show();
    PnlCarregar->raise();
    TLogEventos::TFiltro f;
    // An empty list has no current text, as happens before the timer has filled it, so kTodos
    // stands in.
    f.sTipo = CmbTipo->count() ? CmbTipo->currentText() : TLogEventos::kTodos;
    f.sUsuario = CmbUsuario->count() ? CmbUsuario->currentText() : TLogEventos::kTodos;
    f.sRegistro = EdtRegistro->text();
    f.de = EdtDe->date();
    f.ate = EdtAte->date();
    f.bSemPeriodo = ChkSemPeriodo->isChecked();
    // From 10 May to 9 May stops here with the grid covered; the same day at both ends passes and
    // covers that one day.
    if (f.ate < f.de)
        return;
    PnlCarregar->hide();
    // Lets the window repaint without the cover before the query holds up the event loop. The
    // filter is already copied into f, so events handled here do not change this query.
    QApplication::processEvents();
    try {
        // Refills the model the grid is already attached to, so the view needs no further call.
        TLogEventos(m_p).Filtra(f, *QryLog);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmLOG::CmbMesChange()
{
    QDate de = EdtDe->date();
    QDate ate;
    // Index 2, Março, is passed as month 3. The start date goes in with the field's present value
    // and the end date goes in null; both fields then take what the call leaves in them.
    TLogEventos::Mes(CmbMes->currentIndex() + 1, de, ate);
    EdtDe->setDate(de);
    EdtAte->setDate(ate);
    Filtra();
}

void TFrmLOG::ChkSemPeriodoMouseUp()
{
    Filtra();
}
