/*
 * Finds a service order or quotation by number and plate and leaves the chosen one's code in
 * iCodOS. Pesquisa reads both fields, has m_logica prepare the query and loads it into QryOS; it
 * runs on the first showing, on Enter and when a field loses the focus. It also selects the first
 * row, so BtnSelecionarClick, shared by the button and the double click, has a row to take the
 * code from.
 */
#include "services/FrmPesqOS.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPesqOS);

namespace {
// Dates in the grid as the system writes them.
class TDelegadoDataFrmPesqOS : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the text drawn changes; the model keeps the QDate. Values of other types are shown as
    // the base class does.
    QString displayText(const QVariant& v, const QLocale& l) const override
    {
        if (v.typeId() == QMetaType::QDate)
            return Texto::DateToStr(v.toDate());
        return QStyledItemDelegate::displayText(v, l);
    }
};
} // namespace

TFrmPesqOS::TFrmPesqOS(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmPesqOS"));
    setWindowTitle(QStringLiteral("PESQUISAR ORÇAMENTO"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    EdtNumero = cria<QLineEdit>(this, "EdtNumero");
    EdtPlaca = cria<QLineEdit>(this, "EdtPlaca");
    for (QLineEdit* e : {EdtNumero, EdtPlaca}) {
        e->setValidator(new TValidadorMaiusculas(e));
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, &TFrmPesqOS::Pesquisa);
    }
    EdtPlaca->setMaxLength(15);

    QryOS = new TModeloConsulta(this);
    QryOS->setObjectName(QStringLiteral("QryOS"));
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    DBGrid1->setModel(QryOS);
    DBGrid1->setItemDelegate(new TDelegadoDataFrmPesqOS(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    LarguraPelosTitulos(DBGrid1, QStringLiteral("Cliente"));

    BtnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    // Enter in a field already searches; with an automatic default button the same key could also
    // select a row and close the dialog.
    BtnSelecionar->setAutoDefault(false);

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Número:"), this), 0, 0);
    filtros->addWidget(EdtNumero, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("<enter>"), this), 0, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Placa:"), this), 0, 3);
    filtros->addWidget(EdtPlaca, 0, 4);
    filtros->addWidget(new QLabel(QStringLiteral("<enter>"), this), 0, 5);
    filtros->setColumnStretch(6, 1);
    filtros->addWidget(BtnSelecionar, 0, 7);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(DBGrid1, 1);
    resize(780, 480);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmPesqOS::BtnSelecionarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmPesqOS::DBGrid1DblClick);
    m_p.LigaPrevineFormHide(this);
}

// Positions and searches once, so a later showing keeps the place and the list. In a free area of
// 1920 by 1040 starting at 0,0, the centre is 959,519 and that of a 780 by 480 dialog is 389,239,
// so it moves to 570,280.
void TFrmPesqOS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Centred on the desktop, not on the window that opened it.
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    Pesquisa();
}

bool TFrmPesqOS::eventFilter(QObject* o, QEvent* e)
{
    if ((o == EdtNumero || o == EdtPlaca) && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // Tab or a click on another control searches. Switching to another window or opening a
        // popup, such as the field's context menu, does not count as leaving the field, and
        // neither does the focus lost while the dialog is hidden.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible())
            Pesquisa();
    }
    return QDialog::eventFilter(o, e);
}

void TFrmPesqOS::Pesquisa()
{
    // Handed over by m_logica and then moved into the model, which keeps the result open for the
    // grid.
    QSqlQuery consulta;
    // A search that cannot be run (a number that is not a whole number ...) leaves the list
    // empty without a notice.
    if (m_logica.Pesquisa(bOrcamento, EdtNumero->text(), EdtPlaca->text(), consulta))
        QryOS->setQuery(std::move(consulta));
    else
        QryOS->clear();
    const QStringList titulos = {QStringLiteral("CODOS"), QStringLiteral("Número"), QStringLiteral("Data"),
                                 QStringLiteral("Cliente"), QStringLiteral("Veículo"), QStringLiteral("Placa")};
    // The limit on columnCount covers the cleared model, which has no columns to title or hide.
    for (int i = 0; i < titulos.size() && i < QryOS->columnCount(); ++i)
        QryOS->setHeaderData(i, Qt::Horizontal, titulos[i]);
    if (QryOS->columnCount() > 0)
        DBGrid1->setColumnHidden(TPesqOS::ColCodOS, true);
    // Selecting the row also makes it current, and currentIndex is what BtnSelecionarClick looks
    // at.
    if (QryOS->rowCount() > 0)
        DBGrid1->selectRow(0);
}

// With an empty list nothing happens: the dialog stays open and iCodOS keeps its value. The code
// comes from the column hidden in the grid, and it is stored before accept so that it is ready
// when the opener gets control back.
void TFrmPesqOS::BtnSelecionarClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || atual.row() >= QryOS->rowCount())
        return;
    iCodOS = QryOS->record(atual.row()).value(TPesqOS::ColCodOS).toInt();
    accept();
}

void TFrmPesqOS::DBGrid1DblClick()
{
    BtnSelecionarClick();
}
