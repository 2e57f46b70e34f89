#include "receivables/CtrCart.h"

#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The orders and sales in portfolio as one list of the control's columns, under the filter's
// customer and period, with its binds.
QString docsCtrCart(const TFiltroCarteira& f, QVariantList& v)
{
    const QString st = Codigo(TStatusDocumento::Carteira);
    // An insured order is owed by its customer for the deductible alone, as receiving it bills.
    QString os = QStringLiteral("SELECT CAST(IIF(CM_COD_SEG > 0, 'FRANQUIA', 'OS') AS VARCHAR(8)) AS TIPO, CM_COD_OS AS CODPK, "
                                "CM_COD_CLI AS CODCLI, CAST(CM_NUM_OS AS VARCHAR(20)) AS NUMERO, CM_NOM_CLI AS CLIENTE, "
                                "CAST(COALESCE(CM_VEC, '') || ' ' || COALESCE(CM_PLC_VEC, '') AS VARCHAR(265)) AS COMPLEMENTO, "
                                "CM_DAT_SAI AS DATA, CAST(IIF(CM_COD_SEG > 0, CM_FRAN_QUIA, CM_VAL_TOT) AS NUMERIC(18,2)) AS TOTAL "
                                "FROM TAB_CAD_OS WHERE CM_STA_TUS = ?");
    QVariantList vo{st};
    QString vnd = QStringLiteral("SELECT CAST('VENDA' AS VARCHAR(8)), CM_COD_VND, CM_COD_CLI, CAST(CM_NUM_ORC AS VARCHAR(20)), "
                                 "CM_NOM_CLI, CAST('CPF:' || COALESCE(CM_CPF_CLI, '') AS VARCHAR(265)), "
                                 "CAST(CM_DAT_VND AS DATE), CAST(CM_VAL_TOT AS NUMERIC(18,2)) FROM TAB_VND_BAL WHERE CM_STA_TUS = ?");
    QVariantList vv{st};
    if (f.iCodCli >= 2) {
        os += QStringLiteral(" AND CM_COD_CLI = ?");
        vnd += QStringLiteral(" AND CM_COD_CLI = ?");
        vo << f.iCodCli;
        vv << f.iCodCli;
    }
    if (!f.bSemPeriodo) {
        os += QStringLiteral(" AND CM_DAT_SAI BETWEEN ? AND ?");
        vnd += QStringLiteral(" AND CAST(CM_DAT_VND AS DATE) BETWEEN ? AND ?");
        vo << f.de << f.ate;
        vv << f.de << f.ate;
    }
    v << vo << vv;
    // UNION ALL: two documents of the same amount are two rows, never one.
    return os + QStringLiteral(" UNION ALL ") + vnd;
}

TCentavos somaCtrCart(TDMPrincipal& principal, const QString& sql, const QVariantList& v)
{
    return TCentavos::DeColuna(Sql::Primeiro(principal.DBAUTO(), sql, v));
}

} // namespace

namespace CtrCart {

QList<TDocCarteira> Documentos(TDMPrincipal& principal, const TFiltroCarteira& filtro)
{
    QVariantList v;
    const QString sql = docsCtrCart(filtro, v) + QStringLiteral(" ORDER BY 7, 1, 2");
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), sql, v);
    QList<TDocCarteira> l;
    while (q.next()) {
        TDocCarteira d;
        d.sTipo = q.value(0).toString().trimmed();
        d.iCodPk = q.value(1).toInt();
        d.iCodCli = q.value(2).toInt();
        d.sNumero = q.value(3).toString().trimmed();
        d.sCliente = q.value(4).toString();
        d.sComplemento = q.value(5).toString();
        d.data = q.value(6).toDate();
        d.total = TCentavos::DeColuna(q.value(7));
        l << d;
    }
    return l;
}

TCentavos Total(TDMPrincipal& principal, const TFiltroCarteira& filtro)
{
    QVariantList v;
    const QString docs = docsCtrCart(filtro, v);
    return somaCtrCart(principal, QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) FROM (") + docs + QStringLiteral(")"), v);
}

bool Cliente(TDMPrincipal& principal, int iCodCli, QString& sNome, TCentavos& limite)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_RAZ_SOC, CM_LIM_CSG FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    if (!q.next())
        return false;
    if (iCodCli <= 1) {
        sNome = QStringLiteral("TODOS");
        limite = {};
    } else {
        sNome = q.value(0).toString();
        limite = TCentavos::DeColuna(q.value(1));
    }
    return true;
}

TCentavos Utilizado(TDMPrincipal& principal, int iCodCli)
{
    TFiltroCarteira f;
    f.iCodCli = iCodCli;
    f.bSemPeriodo = true;
    return Total(principal, f);
}

QList<TSaldoCarteira> Saldos(TDMPrincipal& principal)
{
    TFiltroCarteira todos;
    todos.bSemPeriodo = true;
    QVariantList v;
    const QString docs = docsCtrCart(todos, v);
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT C.CM_COD_CLI, C.CM_RAZ_SOC, C.CM_FAN_TAS, C.CM_CNPJ_CLI, C.CM_LIM_CSG, "
                                               "D.SALDO FROM (SELECT CODCLI, SUM(TOTAL) AS SALDO FROM (")
                                    + docs
                                    + QStringLiteral(") GROUP BY CODCLI) D JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = D.CODCLI "
                                                     "ORDER BY C.CM_COD_CLI"),
                                v);
    QList<TSaldoCarteira> l;
    while (q.next()) {
        TSaldoCarteira sc;
        sc.iCodCli = q.value(0).toInt();
        sc.sRazSoc = q.value(1).toString();
        sc.sFantasia = q.value(2).toString();
        sc.sCnpj = q.value(3).toString();
        sc.limite = TCentavos::DeColuna(q.value(4));
        sc.saldo = TCentavos::DeColuna(q.value(5));
        l << sc;
    }
    return l;
}

TCentavos SaldoGeral(TDMPrincipal& principal)
{
    TFiltroCarteira todos;
    todos.bSemPeriodo = true;
    return Total(principal, todos);
}

} // namespace CtrCart
