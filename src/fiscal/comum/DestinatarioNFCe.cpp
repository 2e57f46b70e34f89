#include "fiscal/comum/DestinatarioNFCe.h"

#include "database/Sql.h"

namespace DestinatarioNFCe {

bool ClienteComCNPJ(const QSqlDatabase& db, int iCodCli)
{
    return iCodCli > 1
           && EhCNPJ(Sql::Primeiro(db, QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli})
                         .toString());
}

} // namespace DestinatarioNFCe
