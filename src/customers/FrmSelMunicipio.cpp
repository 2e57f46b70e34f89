/*
 * Dialog that picks a municipality from a list filtered by state, IBGE code or description. A
 * change in any filter runs Pesquisa, which refills m_lista from m_logica and mirrors it row by
 * row into the grid's model, so a grid row number is also an index into m_lista. The button, a
 * double click and Enter in the grid all end in BtnSelecionarClick, which stores the choice and
 * accepts the dialog. The first search waits for the first show, because the opener sets sUF after
 * construction.
 */
#include "customers/FrmSelMunicipio.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelMunicipio);

TFrmSelMunicipio::TFrmSelMunicipio(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmSelMunicipio"));
    setWindowTitle(QStringLiteral("SELECIONE O MUNICÍPIO"));
    // The existing flags are kept with the OR; setWindowFlags replaces the whole set, so passing
    // the hint alone would drop the dialog's own flags.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    CmbUF = new QComboBox(this);
    CmbUF->setObjectName(QStringLiteral("CmbUF"));
    CmbUF->setEditable(true);
    // Text typed into the combo is used as a filter and is not added to its list of states.
    CmbUF->setInsertPolicy(QComboBox::NoInsert);
    CmbUF->addItems(TSelMunicipio::UFs());
    // Adding items to an empty combo selects the first one. Going back to no selection and an
    // empty text lets Pesquisa see that no state was given and fall back on sUF.
    CmbUF->setCurrentIndex(-1);
    CmbUF->setEditText(QString());
    EdtCod = new QLineEdit(this);
    EdtCod->setObjectName(QStringLiteral("EdtCod"));
    EdtPesq = new QLineEdit(this);
    EdtPesq->setObjectName(QStringLiteral("EdtPesq"));
    BtnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    // Enter in an edit box would otherwise also press this button through QDialog; here it should
    // just move the focus to the grid.
    BtnSelecionar->setAutoDefault(false);

    QryMun = new QStandardItemModel(0, 2, this);
    QryMun->setObjectName(QStringLiteral("QryMun"));
    QryMun->setHorizontalHeaderLabels({QStringLiteral("Código IBGE"), QStringLiteral("Município")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(QryMun);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    LigaEnterNaGrade(DBGrid1, [this] { BtnSelecionarClick(); });

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Mostrar municípios da UF:"), this), 0, 0);
    filtros->addWidget(CmbUF, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Código do IBGE:"), this), 1, 0);
    filtros->addWidget(EdtCod, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Descrição:"), this), 2, 0);
    filtros->addWidget(EdtPesq, 2, 1);
    filtros->addWidget(BtnSelecionar, 2, 2);
    filtros->setColumnStretch(1, 1);
    auto* dica = new QLabel(QStringLiteral("Para selecionar o munícipio de um \"DUPLO CLIQUE\" sobre a o município na "
                                           "grade ou tecle ENTER."),
                            this);
    dica->setObjectName(QStringLiteral("Label4"));
    dica->setWordWrap(true);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(dica);
    resize(520, 560);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmSelMunicipio::Timer1Timer);

    // activated and editingFinished come from the user, not from setCurrentIndex or setEditText,
    // so Pesquisa can fill in the state without calling itself again.
    connect(CmbUF, &QComboBox::activated, this, &TFrmSelMunicipio::Pesquisa);
    connect(CmbUF->lineEdit(), &QLineEdit::editingFinished, this, &TFrmSelMunicipio::Pesquisa);
    connect(EdtCod, &QLineEdit::textChanged, this, &TFrmSelMunicipio::Pesquisa);
    connect(EdtPesq, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Capitals as typed, keeping the cursor where it was.
        const int pos = EdtPesq->cursorPosition();
        // setText does not emit textEdited, so this handler is not re-entered, but it does move
        // the cursor to the end, which is why the position is saved first.
        EdtPesq->setText(t.toUpper());
        EdtPesq->setCursorPosition(pos);
    });
    connect(EdtPesq, &QLineEdit::textChanged, this, &TFrmSelMunicipio::Pesquisa);
    connect(EdtCod, &QLineEdit::returnPressed, this, &TFrmSelMunicipio::EdtKeyPressEnter);
    connect(EdtPesq, &QLineEdit::returnPressed, this, &TFrmSelMunicipio::EdtKeyPressEnter);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelMunicipio::BtnSelecionarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmSelMunicipio::DBGrid1DblClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSelMunicipio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come again for the same window; the search, the focus and the timer belong
    // to the first one.
    if (m_mostrada)
        return;
    m_mostrada = true;
    Pesquisa();
    // The state comes filled in; what the user types first is the municipality's name.
    EdtPesq->setFocus();
    Timer1->start();
}

void TFrmSelMunicipio::Timer1Timer()
{
    raise();
    activateWindow();
}

// Brings filters, m_lista and grid into step again, then selects the first row so that Enter or
// the button has a municipality to take. It may be called at any time after the constructor.
void TFrmSelMunicipio::Pesquisa()
{
    if (CmbUF->currentText().trimmed().isEmpty()) {
        const QString uf = TSelMunicipio::UFDaPesquisa(QString(), sUF);
        // findText gives -1 for a state not in the list, and setting the index rewrites the edit
        // text, so setEditText has to come second.
        CmbUF->setCurrentIndex(CmbUF->findText(uf));
        CmbUF->setEditText(uf);
    }
    // Code and description are not combined: when both are filled, the code wins and the
    // description is cleared. The blocker stops that clear from starting a nested search through
    // textChanged.
    if (!EdtCod->text().trimmed().isEmpty() && !EdtPesq->text().isEmpty()) {
        const QSignalBlocker bloqueio(EdtPesq);
        EdtPesq->clear();
    }
    try {
        m_lista = m_logica.Pesquisa(CmbUF->currentText().trimmed(), EdtCod->text(), EdtPesq->text());
    } catch (const TErroBanco& e) {
        // After a failed query the old rows must not stay selectable, so both the list and the
        // grid end up empty.
        m_lista.clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    QryMun->removeRows(0, QryMun->rowCount());
    for (const auto& m : m_lista)
        QryMun->appendRow({new QStandardItem(m.ibge), new QStandardItem(m.nome)});
    if (!m_lista.isEmpty())
        DBGrid1->selectRow(0);
}

void TFrmSelMunicipio::EdtKeyPressEnter()
{
    if (QryMun->rowCount() > 0)
        DBGrid1->setFocus();
}

void TFrmSelMunicipio::BtnSelecionarClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    const int linha = atual.isValid() ? atual.row() : -1;
    // Without a current row, as in an empty grid, linha is -1 and a null pointer goes to
    // Seleciona. The pointer refers into m_lista, so the list must not be refilled before the call
    // returns.
    const TSelMunicipio::TMunicipio* m = linha >= 0 && linha < m_lista.size() ? &m_lista[linha] : nullptr;
    // The assignment inside the condition is intended: an empty result leaves the dialog open
    // without a choice.
    if ((m_escolha = m_logica.Seleciona(m)))
        accept();
}

void TFrmSelMunicipio::DBGrid1DblClick()
{
    BtnSelecionarClick();
}

QVariant TFrmSelMunicipio::Escolha() const
{
    return Janelas::Variante(m_escolha);
}
