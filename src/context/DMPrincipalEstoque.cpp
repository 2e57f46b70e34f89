/*
 * Reads what an input product is worth, from the weighted-average procedure or from a price column
 * of the product, as the general configuration's CM_VALOR_INSUMO chooses.
 */
#include "database/Sql.h"
#include "context/DMPrincipal.h"

double TDMPrincipal::ValorInsumo(int iCodEst)
{
    AbreCfgGer();
    const QString regra = QryCfgGer.Texto(QStringLiteral("CM_VALOR_INSUMO")).trimmed();
    if (regra == QLatin1String("MEDIACOMPRA") || regra == QLatin1String("MEDIACUSTO")) {
        QSqlQuery q = Sql::Consulta(DBAUTO(), QStringLiteral("SELECT COMPRA, CUSTO FROM CALC_PROD_PONDERADA(?)"), {iCodEst});
        if (!q.next())
            return 0;
        return (regra == QLatin1String("MEDIACOMPRA") ? q.value(0) : q.value(1)).toDouble();
    }
    // A rule other than COMPRA, a blank one included, ends at the cost column.
    const QString coluna = regra == QLatin1String("COMPRA") ? QStringLiteral("CM_VAL_CMP") : QStringLiteral("CM_VAL_CUST");
    return Sql::Primeiro(DBAUTO(), QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                         {iCodEst})
        .toDouble();
}
