/*
 * Shows the maintenance log in a read-only grid. All the work is in the constructor, which
 * attaches the model to the grid and then has TLogManut fill it, so the list is read once per
 * window object.
 */
#include "access/FrmLogManut.h"

#include "access/LogManut.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QHeaderView>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLOGManutencoes);

TFrmLOGManutencoes::TFrmLOGManutencoes(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLOGManutencoes"));
    setWindowTitle(QStringLiteral("LOG DE MANUTENÇÕES"));
    auto* lay = new QVBoxLayout(this);
    QryLogManut = new QSqlQueryModel(this);
    QryLogManut->setObjectName(QStringLiteral("QryLogManut"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setModel(QryLogManut);
    lay->addWidget(DBGrid1);
    resize(760, 480);
    m_p.LigaPrevineFormHide(this);
    // Caught here so that a database error does not escape the constructor: the user sees the
    // message and the window is still created. The model belongs to the window and outlives the
    // temporary TLogManut.
    try {
        TLogManut(m_p).Abre(*QryLogManut);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}
