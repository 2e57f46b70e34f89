#include "services/MovSv.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QSqlQuery>

TMovSv::TConsulta TMovSv::Consulta(const TFiltro& f)
{
    TConsulta c;
    c.sql = s("SELECT S.CM_COD_SV, S.CM_COD_SVS, S.CM_NOM_SV, S.CM_APL_SV, S.CM_COD_CLA, S.CM_COD_TIP, "
              "CAST(T.CM_DES_TIP AS VARCHAR(30)) AS TIPO, CAST(C.CM_DES_CLA AS VARCHAR(1)) AS CLASSE, "
              "CAST(COALESCE(S.CM_STA_TUS, 'AT') AS VARCHAR(2)) AS STATUS, M.QTDE, M.TOTAL "
              "FROM (SELECT L.CM_COD_SV, CAST(SUM(L.CM_QTD_SV) AS BIGINT) AS QTDE, CAST(SUM(L.CM_VAL_LIQ) AS NUMERIC(18,2)) AS TOTAL "
              "FROM TAB_SVC_OS L JOIN TAB_CAD_OS O ON O.CM_COD_OS = L.CM_COD_OS "
              "WHERE L.CM_TIP = ? AND O.CM_DAT_ENT BETWEEN ? AND ? GROUP BY L.CM_COD_SV) M "
              "JOIN TAB_CAD_SV S ON S.CM_COD_SV = M.CM_COD_SV "
              "LEFT JOIN TAB_TIP_SV T ON T.CM_COD_TIP = S.CM_COD_TIP "
              "LEFT JOIN TAB_CAD_CLA C ON C.CM_COD_CLA = S.CM_COD_CLA "
              "WHERE M.QTDE > 0");
    c.valores << s("OS") << f.de << f.ate;
    if (!f.bInativos) {
        c.sql += s(" AND COALESCE(S.CM_STA_TUS, 'AT') <> ?");
        c.valores << s("IN");
    }
    if (f.iClasse > 0) {
        c.sql += s(" AND S.CM_COD_CLA = ?");
        c.valores << f.iClasse;
    }
    const QString tipo = f.sTipo.trimmed();
    if (!tipo.isEmpty() && tipo != s("Todos")) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_TIP FROM TAB_TIP_SV WHERE CM_DES_TIP = ? ORDER BY CM_COD_TIP"),
                                    {tipo});
        c.sql += s(" AND S.CM_COD_TIP = ?");
        c.valores << (q.next() ? q.value(0).toInt() : 0);
    }
    if (!f.sDescricao.trimmed().isEmpty()) {
        c.sql += s(" AND S.CM_NOM_SV LIKE ?");
        c.valores << (f.bComecaCom ? f.sDescricao + s("%") : s("%") + f.sDescricao + s("%"));
    }
    c.sql += s(" ORDER BY S.CM_NOM_SV, S.CM_COD_SV");
    return c;
}

QList<TMovSv::TLinha> TMovSv::Lista(const TFiltro& f)
{
    const TConsulta c = Consulta(f);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), c.sql, c.valores);
    QList<TLinha> r;
    while (q.next()) {
        TLinha l;
        l.iCodSv = q.value(0).toInt();
        l.sCodigo = q.value(1).toString().trimmed();
        l.sNome = q.value(2).toString().trimmed();
        l.sAplicacao = q.value(3).toString().trimmed();
        l.sTipo = q.value(6).toString().trimmed();
        l.sClasse = q.value(7).toString().trimmed();
        l.sStatus = q.value(8).toString().trimmed();
        l.iQtde = q.value(9).toLongLong();
        l.total = TCentavos::DeColuna(q.value(10));
        r << l;
    }
    return r;
}

TCentavos TMovSv::Total(const QList<TLinha>& linhas)
{
    TCentavos t;
    for (const TLinha& l : linhas)
        t += l.total;
    return t;
}

QStringList TMovSv::Tipos()
{
    QStringList r{s("Todos")};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_DES_TIP FROM TAB_TIP_SV WHERE TRIM(COALESCE(CM_DES_TIP, '')) <> '' "
                                                "ORDER BY CM_DES_TIP"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}
