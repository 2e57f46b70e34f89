/*
 * Builds the SQL and the sums for a report of service orders that carry an insurer. Consulta
 * returns a statement with its values, one per "?" in the same order, and Totais adds up the rows
 * it yields. The texts from Situacoes are what Consulta looks up again to get a code. Produtos and
 * Servicos give the detail statements of one order by its CM_COD_OS.
 */
#include "statistics/RelatOSSeg.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QSqlQuery>

namespace RelatOSSeg {

RelatEst::TConsulta Consulta(TDMPrincipal& p, const TFiltro& f)
{
    RelatEst::TConsulta c;
    c.sql = s("SELECT CM_NUM_OS, CM_VEC, CM_FAB_VEC, CM_PLC_VEC, CM_APO_LIC, CM_SINS_TRO, CM_DAT_ENT, CM_DAT_SAI, CM_VAL_TOT, "
              "CM_FRAN_QUIA, CM_TOT_SEG, CM_NUM_NFE, CM_NOM_CLI, CM_OBS_IMP, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, "
              "CM_COD_OS FROM TAB_CAD_OS WHERE CM_TIP = 'OS'");
    if (f.iCodSeg > 0) {
        c.sql += s(" AND CM_COD_SEG = ?");
        c.valores << f.iCodSeg;
    } else {
        // A null insurer code also fails this test, since a comparison with null is not true.
        c.sql += s(" AND CM_COD_SEG > 0");
    }
    if (!f.sSituacao.isEmpty() && f.sSituacao != s("TODAS")) {
        // The filter carries the situation's text but orders store its code; if two rows share the
        // text, the lowest code is taken.
        const QVariant k = Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_SITUACAO FROM TAB_SITUACAO WHERE CM_SITUACAO = ? ORDER BY "
                                                       "CM_COD_SITUACAO"),
                                         {f.sSituacao});
        c.sql += s(" AND CM_COD_SITUACAO = ?");
        // An unknown text binds -1 instead of dropping the condition, so the report does not widen
        // to every situation.
        c.valores << (k.isValid() ? k : QVariant(-1));
    }
    const QString data = f.bSaida ? s("CM_DAT_SAI") : s("CM_DAT_ENT");
    c.sql += s(" AND ") + data + s(" BETWEEN ? AND ?");
    // Both end dates are included; an order whose chosen date is null is left out.
    c.valores << f.de << f.ate;
    static const char* const ordens[] = {"CM_DAT_ENT", "CM_DAT_SAI", "CM_NOM_CLI", "CM_NUM_OS", "CM_VEC"};
    // The array is indexed by TOrdem's value, so both must keep the same order: NumOs is 3 and
    // picks CM_NUM_OS. CM_COD_OS settles ties, so equal rows keep a fixed order.
    c.sql += s(" ORDER BY ") + s(ordens[int(f.ordem)]) + s(", CM_COD_OS");
    return c;
}

TTotais Totais(const QList<QVariantMap>& linhas)
{
    TTotais t;
    auto v = [](const QVariantMap& l, const char* c) { return TCentavos::DeColuna(l.value(s(c))); };
    for (const QVariantMap& l : linhas) {
        ++t.iQtd;
        t.produtos += v(l, "CM_VAL_PCS");
        t.servicos += v(l, "CM_VAL_SVS");
        // An order with either value empty adds nothing to the subtotal.
        if (!l.value(s("CM_VAL_PCS")).isNull() && !l.value(s("CM_VAL_SVS")).isNull())
            t.subtotal += v(l, "CM_VAL_PCS") + v(l, "CM_VAL_SVS");
        t.descontos += v(l, "CM_DES_PC") + v(l, "CM_DES_SV") + v(l, "CM_VAL_DES");
        // Taken from the stored total of each order, not worked out from subtotal and descontos.
        t.geral += v(l, "CM_VAL_TOT");
        t.franquia += v(l, "CM_FRAN_QUIA");
        t.seguradora += v(l, "CM_TOT_SEG");
    }
    return t;
}

QStringList Situacoes(TDMPrincipal& p)
{
    QStringList r{s("TODAS")};
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), s("SELECT CM_SITUACAO FROM TAB_SITUACAO WHERE CM_OS = 'S' ORDER BY CM_COD_SITUACAO"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QString NomeSeguradora(TDMPrincipal& p, int iCodSeg)
{
    if (iCodSeg <= 0)
        return s("TODOS");
    // With no such insurer the variant is invalid and the name comes out empty.
    return Sql::Primeiro(p.DBAUTO(), s("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), {iCodSeg}).toString();
}

RelatEst::TConsulta Produtos(int iCodOs)
{
    return {s("SELECT CM_QTD_POS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, CM_APL_FUN, CM_VAL_UNI, CM_VAL_TOT FROM TAB_PEC_OS WHERE "
              "CM_COD_OS = ? AND CM_COBRADO_DE = 'SEGURADORA' ORDER BY CM_COD_POS"),
            {iCodOs}};
}

RelatEst::TConsulta Servicos(int iCodOs)
{
    return {s("SELECT CM_QTD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, CM_APL_FUN, CM_VAL_SVS, CM_VAL_TOT FROM TAB_SVC_OS WHERE "
              "CM_COD_OS = ? AND CM_COBRADO_DE = 'SEGURADORA' ORDER BY 1"),
            {iCodOs}};
}

} // namespace RelatOSSeg
