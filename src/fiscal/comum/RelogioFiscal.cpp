#include "fiscal/comum/RelogioFiscal.h"

#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "dfe/core/Estados.h"

namespace RelogioFiscal {

QString UFEmpresa(const QSqlDatabase& db)
{
    return Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed().toUpper();
}

QDateTime Agora(TDMPrincipal& principal)
{
    return zvAuxiliar::HoraFiscal(UFEmpresa(principal.DBAUTO()), principal.DataHoraServidor());
}

QDate Hoje(TDMPrincipal& principal)
{
    return Agora(principal).date();
}

} // namespace RelogioFiscal
