#include "fiscal/nfse/FrmListaCidNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmListaCidNFSe);

TFrmListaCidNFSe::TFrmListaCidNFSe(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmListaCidNFSe"));
    setWindowTitle(s("MUNICIPÍOS COM NFS-E DISPONÍVEL NO SISTEMA ZAVOR"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    DbGridCid = new QTableWidget(0, 3, this);
    DbGridCid->setObjectName(s("DbGridCid"));
    DbGridCid->setHorizontalHeaderLabels({s("UF"), s("Município"), s("Código IBGE")});
    DbGridCid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridCid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridCid->setWordWrap(true);
    DbGridCid->setAlternatingRowColors(true);
    DbGridCid->verticalHeader()->hide();
    QFont negrito = DbGridCid->horizontalHeader()->font();
    negrito.setBold(true);
    DbGridCid->horizontalHeader()->setFont(negrito);
    const int letra = QFontMetrics(DbGridCid->font()).horizontalAdvance(QLatin1Char('0'));
    const int larguras[] = {4, 33, 11};
    for (int c = 0; c < 3; ++c)
        DbGridCid->setColumnWidth(c, (larguras[c] + 2) * letra);
    lay->addWidget(DbGridCid);

    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_UF, CM_MUN_CIP, CM_COD_MUN FROM TAB_CAD_MUN_NFSE ORDER BY CM_UF, CM_MUN_CIP"));
    while (q.next()) {
        const int l = DbGridCid->rowCount();
        DbGridCid->insertRow(l);
        for (int c = 0; c < 3; ++c)
            DbGridCid->setItem(l, c, new QTableWidgetItem(q.value(c).toString()));
    }
    resize((larguras[0] + larguras[1] + larguras[2] + 12) * letra, 480);
    m_p.LigaPrevineFormHide(this);
}
