/*
 * Loads from the database what a label needs: the sheet model with its measures and print flags,
 * and the texts of one product. The two loads are separate queries that share no state, but the
 * sCamPo read with the model is the value that picks the product's barcode column. Nothing is
 * written to the database.
 */
#include "products/ModeloEtq.h"

#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include "database/Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Just "S" counts as yes, after trimming and ignoring case, so " s " is true while null, empty or
// "N" is false.
bool simModeloEtq(const QVariant& v)
{
    return v.toString().trimmed().toUpper() == QLatin1String("S");
}

} // namespace

bool TModeloEtq::Le(TDMPrincipal& principal, int iCod, TModeloEtq& m)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), s("SELECT * FROM TAB_IMP_ETQ WHERE CM_COD_IMP = ?"), {iCod});
    // With no such row m is left as the caller passed it; it is reset further down, once a row is
    // found.
    if (!q.next())
        return false;
    const QSqlRecord r = q.record();
    // Columns are fetched by name from a SELECT *, so a name the table lacks gives an invalid
    // QVariant, which reads as 0, empty or false instead of failing.
    auto v = [&r](const char* c) { return r.value(QLatin1String(c)); };
    m = TModeloEtq();
    m.iCod = iCod;
    m.sNome = v("CM_NOM_IMP").toString().trimmed();
    m.dTopo = v("CM_TOP_INI").toDouble();
    m.dMargem = v("CM_MRG_INI").toDouble();
    m.dDstHor = v("CM_DST_HOR").toDouble();
    m.dDstVrt = v("CM_DST_VRT").toDouble();
    m.dAltura = v("CM_ALT_ETQ").toDouble();
    m.dLargura = v("CM_LRG_ETQ").toDouble();
    m.iQtdCl = v("CM_QTD_CL").toInt();
    m.iQtdLn = v("CM_QTD_LN").toInt();
    m.iTamFnt = v("CM_TAM_FNT").toInt();
    m.dAltBar = v("CM_ALT_BAR").toDouble();
    m.sTipBar = v("CM_TIP_BAR").toString().trimmed();
    m.sCamPo = v("CM_CAM_PO").toString().trimmed();
    m.sTxtBar = v("CM_TXT_BAR").toString().trimmed();
    m.bDes = simModeloEtq(v("CM_IMP_DES"));
    m.bCod = simModeloEtq(v("CM_IMP_COD"));
    m.bCodFab = simModeloEtq(v("CM_IMP_COD_FAB"));
    m.bBar = simModeloEtq(v("CM_IMP_BAR"));
    m.bVal = simModeloEtq(v("CM_IMP_VAL"));
    m.bLoc = simModeloEtq(v("CM_IMP_LOC"));
    m.bAplic = simModeloEtq(v("CM_IMP_APLIC"));
    m.bFab = simModeloEtq(v("CM_IMP_FAB"));
    m.bCodInt = simModeloEtq(v("CM_IMP_COD_INT"));
    return true;
}

QList<QPair<int, QString>> TModeloEtq::Lista(TDMPrincipal& principal)
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), s("SELECT CM_COD_IMP, CM_NOM_IMP FROM TAB_IMP_ETQ"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

TTextosEtq TTextosEtq::Le(TDMPrincipal& principal, int iCodEst, const QString& sCamPo)
{
    TTextosEtq t;
    // The LEFT JOINs keep the product's row even when its manufacturer or location is not
    // registered; those names then come out empty.
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), s("SELECT P.CM_DES_PROD, P.CM_COD_EST, P.CM_COD_AUT, P.CM_COD_FOR, P.CM_COD_BAR, P.CM_COD_ORG, P.CM_VAL_VND, "
          "P.CM_COD_LOC, P.CM_LOC_EST, P.CM_UNI_DAD, F.CM_DES_FAB, L.CM_DES_CRI "
          "FROM TAB_CAD_PROD P LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
          "LEFT JOIN TAB_LOCAL_PROD L ON L.CM_COD_LOCAL = P.CM_COD_LOC AND P.CM_COD_LOC > 0 "
          "WHERE P.CM_COD_EST = ?"),
        {iCodEst});
    if (!q.next())
        return t;
    t.bExiste = true;
    const QSqlRecord r = q.record();
    auto v = [&r](const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); };
    t.sDescr = v("CM_DES_PROD");
    t.sCodInt = QString::number(r.value(QStringLiteral("CM_COD_EST")).toInt());
    t.sCod = v("CM_COD_AUT");
    t.sCodFab = v("CM_COD_FOR");
    t.sFab = v("CM_DES_FAB");
    t.sCodBar = v("CM_COD_BAR");
    t.sUnidade = v("CM_UNI_DAD");
    t.sValor = TCentavos::DeColuna(r.value(QStringLiteral("CM_VAL_VND"))).Texto();
    principal.AbreCfgGer();
    // With "AT" the label shows the registered location's name, which is empty when CM_COD_LOC is
    // not above zero; any other setting shows the product's own CM_LOC_EST text.
    if (principal.QryCfgGer.Texto(s("CM_TIP_LOCAL")).trimmed().toUpper() == QLatin1String("AT"))
        t.sLocal = v("CM_DES_CRI");
    else
        t.sLocal = v("CM_LOC_EST");
    // Compared trimmed and in capitals, so " loja " still picks CM_COD_AUT. An unlisted value
    // leaves sBarras empty.
    const QString campo = sCamPo.trimmed().toUpper();
    if (campo == QLatin1String("BAR"))
        t.sBarras = v("CM_COD_BAR");
    else if (campo == QLatin1String("LOJA"))
        t.sBarras = t.sCod;
    else if (campo == QLatin1String("FAB"))
        t.sBarras = t.sCodFab;
    else if (campo == QLatin1String("MONT"))
        t.sBarras = v("CM_COD_ORG");
    // Takes just the first row the procedure returns; no row leaves sAplic empty.
    QSqlQuery a = Sql::Consulta(principal.DBAUTO(), s("SELECT FIRST 1 RESULT FROM APLICACAO(?)"), {iCodEst});
    if (a.next())
        t.sAplic = a.value(0).toString().trimmed();
    return t;
}
