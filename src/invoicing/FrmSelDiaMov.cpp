/*
 * Makes the user pick one cash day out of the codes in sDiasCxa, which must be filled before the
 * window shows, since le() reads it then. The button, a double click and Enter all end in
 * BtnSelecionarClick, which leaves the choice in icodDiaCxaSel and iCodCxaSel and accepts. Until
 * then reject and closeEvent refuse to leave and show the same notice.
 */
#include "invoicing/FrmSelDiaMov.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelDiaMov);

namespace {
const char* const kSaidaFrmSelDiaMov = "Necessário selecionar um dia de movimento para continuar.";
}

TFrmSelDiaMov::TFrmSelDiaMov(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelDiaMov"));
    setWindowTitle(s("SELECIONE O DIA DE MOVIMENTO"));
    // These flags replace the default ones: the title bar stays, but without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    LblTexto = new QLabel(s("Selecione o dia de movimentos do caixa no qual deseja que os novos recebimentos sejam lançados"),
                          this);
    LblTexto->setObjectName(QStringLiteral("LblTexto"));
    LblTexto->setWordWrap(true);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QStandardItemModel(0, 3, this);
    m_modelo->setHorizontalHeaderLabels({s("Dia"), s("Fechamento"), s("Situação")});
    DBGrid1->setModel(m_modelo);
    BtnSelecionar = new QPushButton(s("Selecionar"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    // Enter is handled in keyPressEvent, so the button must not take it as the dialog's default.
    BtnSelecionar->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblTexto);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(botoes);
    resize(520, 300);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelDiaMov::BtnSelecionarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmSelDiaMov::BtnSelecionarClick);
}

void TFrmSelDiaMov::le()
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    QVariantList dias;
    QStringList marcas;
    // Keeps each positive whole number once, with one marker per value. For example "12, 7,x,12,0"
    // gives the codes 12 and 7 and the markers "?,?".
    for (const QString& d : sDiasCxa.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int dia = d.trimmed().toInt(&ok);
        if (ok && dia > 0 && !dias.contains(dia)) {
            dias << dia;
            marcas << QStringLiteral("?");
        }
    }
    // With no code the query would hold an empty "IN ()", which is not valid standard SQL; the
    // grid stays empty instead.
    if (dias.isEmpty())
        return;
    // The codes are bound, not written into the text. Rows come in day order, whatever the order
    // in sDiasCxa.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_DATA_FECHA, CM_STA_TUS FROM "
                                               "TAB_DIA_CXA WHERE CM_COD_DIA_CXA IN (") +
                                    marcas.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY CM_DIA, CM_COD_DIA_CXA"),
                                dias);
    while (q.next()) {
        QList<QStandardItem*> linha{new QStandardItem(q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy"))),
                                    new QStandardItem(q.value(3).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))),
                                    new QStandardItem(q.value(4).toString().trimmed())};
        // Day and register codes sit on column 0 under two roles; BtnSelecionarClick reads them
        // back from there, whichever column was clicked.
        linha.first()->setData(q.value(0).toInt(), Qt::UserRole);
        linha.first()->setData(q.value(1).toInt(), Qt::UserRole + 1);
        m_modelo->appendRow(linha);
    }
    LarguraPelosTitulos(DBGrid1);
    // A current row from the start lets Enter confirm at once.
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TFrmSelDiaMov::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Reading again on a restore would put the selection back on the first row.
    if (e->spontaneous())
        return;
    le();
    // Passing this as context drops the call if the window is destroyed within the 200 ms.
    QTimer::singleShot(200, this, [this] {
        raise();
        activateWindow();
    });
}

void TFrmSelDiaMov::BtnSelecionarClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (m_modelo->rowCount() == 0 || !i.isValid())
        return;
    QStandardItem* item = m_modelo->item(i.row(), 0);
    icodDiaCxaSel = item->data(Qt::UserRole).toInt();
    iCodCxaSel = item->data(Qt::UserRole + 1).toInt();
    // Set before accept(), so that a close event from here on is let through.
    m_escolheu = true;
    accept();
}

void TFrmSelDiaMov::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        BtnSelecionarClick();
        return;
    }
    // Other keys keep QDialog's handling; Esc goes on to reject().
    QDialog::keyPressEvent(e);
}

// QDialog::reject is deliberately not called, so Esc gives the notice and the window stays open.
void TFrmSelDiaMov::reject()
{
    m_p.Mensagens().Aviso(s(kSaidaFrmSelDiaMov), kAviso);
}

void TFrmSelDiaMov::closeEvent(QCloseEvent* e)
{
    if (m_escolheu) {
        QDialog::closeEvent(e);
        return;
    }
    // Ignoring the event keeps the window open, for example on Alt+F4.
    e->ignore();
    m_p.Mensagens().Aviso(s(kSaidaFrmSelDiaMov), kAviso);
}
