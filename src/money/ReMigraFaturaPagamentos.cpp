/*
 * Gives bank slips with CM_NOS_NUM filled and no invoice the code of their own key and "-1"
 * (payment 42 gets "42-1"), in one statement inside the caller's unit of work.
 */
#include "money/ReMigraFaturaPagamentos.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "money/MigraFaturaPagamentos.h"

int TReMigraFaturaPagamentos::ParcelaBoletosSemFatura()
{
    // IS DISTINCT FROM also takes a null code and passes over rows already right, so a second run
    // returns 0.
    return ExecutaComando(m_p.DBAUTO(),
                          TMigraFaturaPagamentos::ComCodigos(
                              QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_PARC = CAST(CM_COD_PGT AS VARCHAR(15)) || '-1' "
                                             "WHERE TRIM(CM_TIP_PGT) = {BLT} AND CM_NOS_NUM IS NOT NULL AND CM_COD_FATURA IS NULL "
                                             "AND CM_COD_PARC IS DISTINCT FROM CAST(CM_COD_PGT AS VARCHAR(15)) || '-1'")));
}
