/*
 * Builds the query for products with no output or purchase entry after a start date, plus its
 * count, its keys and the choices for its filters. Consulta and Conta share one FROM and WHERE
 * text, so the number counted and the rows listed follow the same conditions. TOrdem supplies the
 * ORDER BY text as column positions, which ties it to the select list in Consulta.
 */
#include "statistics/ProdSemMovimento.h"

#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QSqlQuery>

namespace ProdSemMovimento {

namespace {

// The list's columns by the sort index, as their place in the select list.
const int kPosicaoOrdemSemMov[] = {1, 2, 4, 3, 5, 6, 7};

// Values go into v in the order their placeholders appear in the text, so a new condition must add
// both at the same point.
QString corpoSemMov(const TFiltro& f, QVariantList& v)
{
    // A movement counts from the day after the start date (both are dates).
    QString sql = s("FROM TAB_CAD_PROD P WHERE NOT EXISTS (SELECT 1 FROM HIST_SAI_TOT H WHERE H.CODEST = P.CM_COD_EST AND H.DATA > ?) "
                    "AND NOT EXISTS (SELECT 1 FROM TAB_ITE_NF I WHERE I.CM_COD_EST = P.CM_COD_EST AND I.CM_DAT_ENT > ?)");
    v << f.dataIni << f.dataIni;
    if (!f.sDescricao.trimmed().isEmpty())
        sql += s(" AND ") + FiltroLike::Condicao(s("P.CM_DES_PROD"), f.bComeca ? f.sDescricao + s("%") : s("%") + f.sDescricao + s("%"), v);
    // A negative key means no filter, matching the -1 of the first entry in the choice lists.
    if (f.iFabricante >= 0) {
        sql += s(" AND P.CM_COD_FAB = ?");
        v << f.iFabricante;
    }
    if (f.iGrupo >= 0) {
        sql += s(" AND P.CM_COD_GRP = ?");
        v << f.iGrupo;
        // A subgroup counts only together with a group; without one it is ignored.
        if (f.iSubGrupo >= 0) {
            sql += s(" AND P.CM_COD_SUB = ?");
            v << f.iSubGrupo;
        }
    }
    // Zerado also takes negative stock. A null quantity meets neither comparison, so such a
    // product shows only when stock is not filtered.
    if (f.estoque == TEstoque::Disponivel)
        sql += s(" AND P.CM_QTD_EST > 0");
    else if (f.estoque == TEstoque::Zerado)
        sql += s(" AND P.CM_QTD_EST <= 0");
    if (!f.bInativos) {
        // In SQL a null status compared with <> is not true, so without the IS NULL test those
        // products would vanish.
        sql += s(" AND (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> ?)");
        v << s("IN");
    }
    return sql;
}

QList<TItem> itensSemMov(TDMPrincipal& p, const QString& sql, const QVariantList& v = {})
{
    QList<TItem> r{{-1, kTodos}};
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, v);
    while (q.next())
        r << TItem{q.value(0).toInt(), q.value(1).toString()};
    return r;
}

} // namespace

// The direction depends on the previous call: index 2 after a different index gives "4, 8", and
// index 2 again gives "4 DESC, 8 DESC". An index outside 0 to 6 sorts as 0.
QString TOrdem::Proxima()
{
    const int i = iOrdena >= 0 && iOrdena <= 6 ? iOrdena : 0;
    const QString sentido = iOrdena == iOrdenaAnt ? s(" DESC") : QString();
    iOrdenaAnt = iOrdena;
    // The key last, in the same direction, so that a reversed load is the same rows reversed.
    return QString::number(kPosicaoOrdemSemMov[i]) + sentido + s(", 8") + sentido;
}

// sOrdem refers to columns by position, 1 to 7 plus the key CODEST as 8, so a column inserted
// before CODEST would shift the sort. An empty sOrdem leaves the rows unordered.
RelatEst::TConsulta Consulta(const TFiltro& f, const QString& sOrdem)
{
    RelatEst::TConsulta c;
    c.sql = s("SELECT P.CM_QTD_EST AS QTDEST, P.CM_DES_PROD AS DESCRICAO, P.CM_COD_FOR AS CODFAB, P.CM_COD_AUT AS CODLOJA, "
              "(SELECT FIRST 1 F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = P.CM_COD_FAB) AS FABRICANTE, "
              "(SELECT FIRST 1 G.CM_DES_GRP FROM TAB_GRP_PROD G WHERE G.CM_COD_GRP = P.CM_COD_GRP) AS GRUPO, "
              "(SELECT FIRST 1 S.CM_DES_SUB FROM TAB_SUB_GRP S WHERE S.CM_COD_SUB = P.CM_COD_SUB) AS SUBGRUPO, "
              "P.CM_COD_EST AS CODEST, COALESCE(P.CM_STA_TUS, 'AT') AS STATUS, "
              "CAST(0 AS NUMERIC(18,2)) AS SAIDAS, CAST(0 AS NUMERIC(18,2)) AS ENTRADAS ")
            + corpoSemMov(f, c.valores);
    if (!sOrdem.isEmpty())
        c.sql += s(" ORDER BY ") + sOrdem;
    return c;
}

int Conta(TDMPrincipal& p, const TFiltro& f)
{
    QVariantList v;
    const QString sql = s("SELECT COUNT(*) AS TOTAL ") + corpoSemMov(f, v);
    return Sql::Primeiro(p.DBAUTO(), sql, v).toInt();
}

// CODEST is the alias Consulta gives the product key; the two names must change together.
QList<int> Chaves(TDMPrincipal& p, const RelatEst::TConsulta& c)
{
    return RelatEst::Chaves(p, c, s("CODEST"));
}

QList<TItem> Fabricantes(TDMPrincipal& p)
{
    return itensSemMov(p, s("SELECT CM_COD_FAB, CM_DES_FAB FROM TAB_CAD_FAB ORDER BY CM_DES_FAB"));
}

QList<TItem> Grupos(TDMPrincipal& p)
{
    return itensSemMov(p, s("SELECT CM_COD_GRP, CM_DES_GRP FROM TAB_GRP_PROD ORDER BY CM_DES_GRP"));
}

QList<TItem> SubGrupos(TDMPrincipal& p, int iGrupo)
{
    return itensSemMov(p, s("SELECT CM_COD_SUB, CM_DES_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ? ORDER BY CM_DES_SUB"), {iGrupo});
}

} // namespace ProdSemMovimento
