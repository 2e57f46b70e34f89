#include "sales/PesquisasVenda.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

namespace PesquisasVenda {

QList<TLinha> Vendedores(TDMPrincipal& principal, const QString& sTexto)
{
    QString sql = QStringLiteral("SELECT CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_CPF_FUN FROM TAB_CAD_FUN "
                                 "WHERE CM_DAT_DEM IS NULL AND CM_VND_BAL = 'S'");
    QVariantList valores;
    if (sTexto.trimmed().size() > 1) {
        const QString padrao = FiltroLike::Contem(sTexto.toUpper());
        sql += QStringLiteral(" AND (UPPER(CM_NOM_FUN) LIKE ?%1 OR UPPER(CM_APL_FUN) LIKE ?%1 OR CM_CPF_FUN LIKE ?%1)")
                   .arg(FiltroLike::kEscape);
        valores << padrao << padrao << padrao;
    }
    sql += QStringLiteral(" ORDER BY CM_NOM_FUN");
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), sql, valores);
    QList<TLinha> r;
    while (q.next())
        r << TLinha{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                    q.value(3).toString().trimmed()};
    return r;
}

QList<TLinha> Representantes(TDMPrincipal& principal, int iCodCli)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_REP, CM_NOM_REP, CM_CPF_REP FROM TAB_CAD_REP "
                                               "WHERE CM_COD_CLI = ? AND CM_INA_TVO = 'N' ORDER BY CM_COD_REP"),
                                {iCodCli});
    QList<TLinha> r;
    while (q.next())
        r << TLinha{q.value(0).toInt(), q.value(1).toString().trimmed(), QString(), q.value(2).toString().trimmed()};
    return r;
}

} // namespace PesquisasVenda
