/*
 * Reads the descriptive data of one product in a single query, for display beside its tax
 * settings.
 */
#include "taxes/ProdutoTributo.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

TProdutoTributo LeProdutoTributo(TDMPrincipal& principal, int iCodEst)
{
    TProdutoTributo p;
    // The LEFT JOIN keeps a product whose manufacturer is missing; an inner join would make it
    // look unregistered.
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT P.CM_DES_PROD, P.CM_UNI_DAD, P.CM_COD_AUT, P.CM_COD_FOR, P.CM_COD_BAR, F.CM_DES_FAB "
                                  "FROM TAB_CAD_PROD P LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                                  "WHERE P.CM_COD_EST = ?"),
                                {iCodEst});
    // An unknown code returns the structure with bExiste false and its texts empty.
    if (!q.next())
        return p;
    p.bExiste = true;
    p.sDescricao = q.value(0).toString();
    p.sUnidade = q.value(1).toString();
    p.sCodLoja = q.value(2).toString();
    p.sCodFabricante = q.value(3).toString();
    p.sCodBarras = q.value(4).toString();
    p.sFabricante = q.value(5).toString();
    return p;
}
