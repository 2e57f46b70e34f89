/*
 * Builds the low-stock query as SQL text with its bound value, without running it.
 */
#include "statistics/LmbPecas.h"

#include "core/Utf8.h"

namespace LmbPecas {

RelatEst::TConsulta Consulta(bool bMinimo, int iOrdem)
{
    // Sort columns come from this fixed list because a column name can't be bound as a parameter;
    // an `iOrdem` outside 0 to 5 sorts by description. The product key added after it keeps ties
    // in a steady order.
    static const char* const ordens[] = {"A.CM_DES_PROD", "A.CM_COD_AUT", "A.CM_COD_FOR", "A.CM_VAL_CMP", "A.CM_QTD_EST", "A.CM_QTD_DSP"};
    const QString minimo = bMinimo ? s(" AND A.CM_MIN_EST > 0") : QString();
    RelatEst::TConsulta c;
    // With a minimum of 5, a stock of 5 is listed and 6 isn't.
    c.sql = s("SELECT A.CM_DES_PROD, A.CM_UNI_DAD, A.CM_COD_AUT, A.CM_COD_FOR, A.CM_MAX_EST, A.CM_MIN_EST, A.CM_VAL_CMP, A.CM_QTD_EST, "
              "A.CM_QTD_DSP, (SELECT FIRST 1 F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = A.CM_COD_FAB) AS FABRICANTE, "
              "(SELECT RESULT FROM APLICACAO(A.CM_COD_EST)) AS CM_APL_ICA, A.CM_COD_EST FROM TAB_CAD_PROD A "
              "WHERE (A.CM_STA_TUS IS NULL OR A.CM_STA_TUS <> ?) AND ((A.CM_QTD_EST <= 0")
            + minimo + s(") OR (A.CM_MIN_EST IS NOT NULL AND A.CM_QTD_EST <= A.CM_MIN_EST") + minimo + s(")) ORDER BY ")
            + s(ordens[iOrdem >= 0 && iOrdem <= 5 ? iOrdem : 0]) + s(", A.CM_COD_EST");
    c.valores << s("IN");
    return c;
}

} // namespace LmbPecas
