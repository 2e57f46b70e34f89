/*
 * Builds the product query of a search window from its filter and supplies the choices that window
 * offers. Comando adds each condition and its bound value together, so the "?" marks and the list
 * v stay in step. Grupos and SubGrupos list descriptions, and grupoConsHie turns a chosen one back
 * into a code for both SubGrupos and Comando.
 */
#include "stock/ConsHie.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

// The position of a name here picks the sort column in Comando, so both lists must change
// together.
QStringList ConsHie::Ordens()
{
    return {s("Descrição"), s("Qtd. Estoque"), s("Qtd. Disp."), s("Entradas"), s("Saídas"), s("Valor compra"), s("Valor venda"),
            s("Cód. Fabricante")};
}

namespace {

// Gives an invalid variant for no choice or kTodos. Callers test isNull as well, since a row found
// may hold a null code.
QVariant grupoConsHie(TDMPrincipal& p, const QString& sGrupo)
{
    if (sGrupo.isEmpty() || sGrupo == ConsHie::kTodos)
        return {};
    return Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP = ?"), {sGrupo});
}

} // namespace

// Values are appended to v, so it should arrive empty or its earlier values would take the first
// "?" marks.
QString ConsHie::Comando(TDMPrincipal& principal, const TFiltro& f, QVariantList& v)
{
    // The always true condition lets every later one start with AND.
    QString sql = s("SELECT * FROM TAB_CAD_PROD WHERE 1 = 1");
    // bBaseDisponivel matters only for Acabando; EmFalta looks at CM_QTD_EST in either case.
    if (f.estoque == TEstoque::Acabando)
        sql += f.bBaseDisponivel ? s(" AND CM_QTD_DSP <= CM_MIN_EST") : s(" AND CM_QTD_EST <= CM_MIN_EST");
    else if (f.estoque == TEstoque::EmFalta)
        sql += s(" AND CM_QTD_EST <= 0");
    const QVariant grupo = grupoConsHie(principal, f.sGrupo);
    if (grupo.isValid() && !grupo.isNull()) {
        sql += s(" AND CM_COD_GRP = ?");
        v << grupo;
        if (!f.sSubGrupo.isEmpty() && f.sSubGrupo != kTodos) {
            // Looked up within its group, because two groups may have subgroups of the same
            // description.
            const QVariant sub = Sql::Primeiro(principal.DBAUTO(),
                                               s("SELECT FIRST 1 CM_COD_SUB FROM TAB_SUB_GRP WHERE CM_DES_SUB = ? AND CM_COD_GRP = ?"),
                                               {f.sSubGrupo, grupo});
            if (sub.isValid() && !sub.isNull()) {
                sql += s(" AND CM_COD_SUB = ?");
                v << sub;
            }
        }
    }
    // Trimming only decides whether there is a search at all; spaces around a typed word stay in
    // the pattern.
    const QString sTexto = f.sPesquisa.trimmed();
    if (!sTexto.isEmpty()) {
        // The pattern is the text as typed (its own "%" and "_" act as wildcards), compared with
        // the case it has.
        const QString sPadrao = f.bTem ? s("%") + f.sPesquisa + s("%") : f.sPesquisa + s("%");
        QStringList ou;
        for (const char* c : {"CM_DES_PROD", "CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_BAR", "CM_COD_AUT_LMP", "CM_COD_FOR_LMP"})
            ou << FiltroLike::Condicao(s(c), sPadrao, v);
        // AND binds tighter than OR, so without the brackets a match on a later column would
        // bypass the stock and group conditions.
        sql += s(" AND (") + ou.join(s(" OR ")) + s(")");
    }
    static const QStringList colunas = {s("CM_DES_PROD"), s("CM_QTD_EST"), s("CM_QTD_DSP"), s("CM_ENT_EST"),
                                        s("CM_SAI_EST"),  s("CM_VAL_CMP"), s("CM_VAL_VND"), s("CM_COD_FAB")};
    const qsizetype i = Ordens().indexOf(f.sOrdem);
    // An unknown order gives -1 and falls back to CM_DES_PROD; "Saídas" is at 4 and gives
    // CM_SAI_EST.
    sql += s(" ORDER BY ") + colunas.at(i < 0 ? 0 : i);
    return sql;
}

QStringList ConsHie::Grupos(TDMPrincipal& principal)
{
    QStringList r{kTodos};
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), s("SELECT CM_DES_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP IS NOT NULL ORDER BY CM_DES_GRP"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList ConsHie::SubGrupos(TDMPrincipal& principal, const QString& sGrupo)
{
    QStringList r{kTodos};
    const QVariant grupo = grupoConsHie(principal, sGrupo);
    // Without a known group the list holds just kTodos.
    if (!grupo.isValid() || grupo.isNull())
        return r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT CM_DES_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ? AND CM_DES_SUB IS NOT NULL ORDER BY CM_DES_SUB"),
                                {grupo});
    while (q.next())
        r << q.value(0).toString();
    return r;
}
