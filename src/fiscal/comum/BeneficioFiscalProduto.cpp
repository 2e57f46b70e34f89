#include "fiscal/comum/BeneficioFiscalProduto.h"

#include "database/Sql.h"

namespace BeneficioFiscalProduto {

QString Codigo(const QSqlDatabase& db, int iCodEst, const QString& sUF, const QString& sCST)
{
    if (iCodEst <= 0 || sCST.trimmed().isEmpty())
        return {};
    return Sql::Primeiro(db, QStringLiteral("SELECT CM_CBENEF FROM TAB_CBENEF_PROD WHERE CM_COD_EST = ? AND CM_UF = ? AND CM_CST = ?"),
                         {iCodEst, sUF.trimmed().toUpper(), sCST.trimmed()})
        .toString()
        .trimmed();
}

} // namespace BeneficioFiscalProduto
