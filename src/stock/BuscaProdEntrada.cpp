/*
 * Searches active products for a term and tells none, one and several matches apart, giving the
 * product's data only for a single match.
 */
#include "stock/BuscaProdEntrada.h"

#include "database/Sql.h"

#include <QSqlQuery>
#include <QVariantList>

TBuscaProdEntrada BuscaProdEntrada(const QSqlDatabase& db, const QString& sTermo)
{
    // A null status counts as active and needs its own test, as null <> 'IN' is not true. The 7
    // must equal the number of CONTAINING conditions.
    QSqlQuery q = Sql::Consulta(
        db,
        QStringLiteral("SELECT FIRST 2 CM_COD_EST, CM_VAL_CMP FROM TAB_CAD_PROD WHERE (CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') "
                       "AND (CM_DES_PROD CONTAINING ? OR CM_COD_ORG CONTAINING ? OR CM_COD_AUT CONTAINING ? OR "
                       "CM_COD_FOR CONTAINING ? OR CM_COD_AUT_LMP CONTAINING ? OR CM_COD_FOR_LMP CONTAINING ? OR "
                       "CM_COD_BAR CONTAINING ?)"),
        QVariantList(7, sTermo));
    TBuscaProdEntrada r;
    while (q.next()) {
        if (++r.iAchados == 1) {
            r.iCodEst = q.value(0).toInt();
            r.dValCmp = q.value(1).toDouble();
        }
    }
    // With two rows the first one's data was already stored; this keeps the count and clears the
    // rest.
    if (r.iAchados != 1)
        r = TBuscaProdEntrada{r.iAchados};
    return r;
}
