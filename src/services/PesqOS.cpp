/*
 * Builds one SELECT over TAB_CAD_OS from the kind asked and the filters filled in, and hands the
 * running query over only when every step worked.
 */
#include "services/PesqOS.h"

#include "core/StatusDocumento.h"
#include "context/DMPrincipal.h"

#include <QVariantList>

bool TPesqOS::Pesquisa(bool bOrcamento, const QString& sNumero, const QString& sPlaca, QSqlQuery& consulta)
{
    QString sql = QStringLiteral("SELECT CM_COD_OS AS CODOS, CM_NUM_OS AS NUMERO, CM_DAT_ENT AS DATA, CM_NOM_CLI AS CLIENTE, "
                                 "CM_VEC AS VEICULO, CM_PLC_VEC AS PLACA FROM TAB_CAD_OS WHERE CM_TIP = ?");
    // Values are bound by position, so each one is appended in the order its "?" enters the SQL.
    QVariantList valores;
    if (bOrcamento) {
        sql += QStringLiteral(" AND CM_TIP_ORC = ? AND CM_STA_TUS = ?");
        valores << QStringLiteral("OC") << QStringLiteral("CLI") << Codigo(TStatusDocumento::EmAberto);
    } else {
        // IS DISTINCT FROM also keeps orders whose status is null, which "<>" would drop.
        sql += QStringLiteral(" AND CM_STA_TUS IS DISTINCT FROM ?");
        valores << QStringLiteral("OS") << Codigo(TStatusDocumento::Cancelada);
    }
    if (!sNumero.trimmed().isEmpty()) {
        bool ok = false;
        const int iNumero = sNumero.trimmed().toInt(&ok);
        if (!ok)
            return false;
        sql += QStringLiteral(" AND CM_NUM_OS = ?");
        valores << iNumero;
    }
    if (!sPlaca.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CM_PLC_VEC = ?");
        valores << sPlaca.trimmed();
    }
    sql += QStringLiteral(" ORDER BY CM_DAT_ENT DESC, CM_COD_OS DESC");
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    // On any earlier false return the caller's query stays untouched.
    consulta = std::move(q);
    return true;
}
