#include "sales/PrepDocDanfeVnd.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"

namespace PrepDocDanfeVnd {

int DocumentoDaVenda(const QSqlDatabase& db, int iCodVnd)
{
    if (iCodVnd <= 0)
        return 0;
    // Document keys come from a generator: the largest is the latest.
    return Sql::Primeiro(db, QStringLiteral("SELECT MAX(CM_COD_DANFE) FROM TAB_CTR_DANFE WHERE CM_COD_VND = ?"), {iCodVnd}).toInt();
}

void DesvinculaVenda(const QSqlDatabase& db, int iCodVnd)
{
    if (iCodVnd <= 0)
        return;
    TUnitOfWork uow(db);
    Sql::Consulta(db, QStringLiteral("UPDATE TAB_CTR_DANFE SET CM_COD_VND = -1 WHERE CM_COD_VND = ?"), {iCodVnd});
    uow.Confirma();
}

} // namespace PrepDocDanfeVnd
