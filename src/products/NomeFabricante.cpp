/*
 * Resolves a manufacturer code to its name with one bound-parameter query, without asking the
 * database for non-codes.
 */
#include "products/NomeFabricante.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"

QString NomeFabricante(TDMPrincipal& principal, int iCodFab)
{
    if (iCodFab <= 0)
        return {};
    return Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_DES_FAB FROM TAB_CAD_FAB WHERE CM_COD_FAB = ?"), {iCodFab})
        .toString();
}
