#include "products/SufixosAdiados.h"

#include "database/Preparados.h"

namespace SufixosAdiados {

void Marca(TPreparados& consultas)
{
    consultas.Primeiro(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PROD_SUF_ADIADOS', '1') FROM RDB$DATABASE"));
}

void Escreve(TPreparados& consultas)
{
    // The waiting products have no suffix rows yet: plain inserts, in the table's key order.
    consultas.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) "
                                      "SELECT DISTINCT CM_SUF, CM_COD_EST FROM PROD_SUFIXOS_PENDENTES"));
    consultas.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_PENDENTE"));
    consultas.Primeiro(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PROD_SUF_ADIADOS', NULL) FROM RDB$DATABASE"));
}

} // namespace SufixosAdiados
