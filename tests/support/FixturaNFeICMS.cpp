/*
 * Creates products together with the ICMS situation rows that belong to them, and lets a test
 * choose which row is the standard one. ProdutoICMS and TribProd draw their keys from
 * dm.Incrementa and return them, and the product key then links the two tables. FichaICMS chains
 * both to give one product a broad set of situations; DefineICMSPadrao works on rows that already
 * exist.
 */
#include "support/FixturaNFe.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QStringList>

namespace FixturaNFe {

int ProdutoICMS(TDMPrincipal& dm, const QString& sDescricao, const QString& sFCP, const QString& sIcmsInter, bool bIcmsNFCePadrao)
{
    const int iCod = dm.Incrementa(s("TAB_CAD_PROD"), s("CM_COD_EST"));
    Sql::Consulta(dm.DBAUTO(),
                  s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_NCM, CM_ORI_GEM, CM_FCP, CM_ICMS_INTER, CM_ICMS_NFCE_PDR) "
                    "VALUES (?, ?, '87089990', '0', ?, ?, ?)"),
                  {iCod, sDescricao, sFCP, sIcmsInter, bIcmsNFCePadrao ? s("S") : s("N")});
    return iCod;
}

int TribProd(TDMPrincipal& dm, int iCodEst, const TTribProd& t)
{
    // Membership in this list, not the length of the code, decides the regime stored with the row.
    // "101" is found and gives SIMPLES, while "041" also has three digits but is not listed and
    // gives NORMAL.
    static const QStringList csosn = {s("101"), s("102"), s("103"), s("201"), s("202"),
                                      s("203"), s("300"), s("400"), s("500"), s("900")};
    const int iCod = dm.Incrementa(s("TAB_TRIB_PROD"), s("CM_COD_TRIB_PROD"));
    Sql::Consulta(dm.DBAUTO(),
                  s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_CRED, CM_MOD_BC_ICMS, "
                    "CM_PER_REDU_BC_ICMS, CM_ALQ_ICMS, CM_MOD_BC_ICMS_ST, CM_PER_ADI_BC_ICMS_ST, CM_PER_REDU_BC_ICMS_ST, CM_ALQ_ICMS_ST, "
                    "CM_BC_ICMS_OPE_PROP, CM_MOT_IVO_DESO_ICMS, CM_UF_ICMS_ST, CM_ICMS_PDR) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {iCod, iCodEst, csosn.contains(t.sCodSitu) ? s("SIMPLES") : s("NORMAL"), t.sCodSitu, t.dAlqCred, t.sModBC, t.dRedBC,
                   t.dAlqICMS, t.sModBCST, t.dMargemST, t.dRedBCST, t.dAlqICMSST, t.dOpePropria, t.sMotDeson, t.sUFST,
                   t.bPadrao ? s("S") : s("N")});
    return iCod;
}

int FichaICMS(TDMPrincipal& dm)
{
    const int iCod = ProdutoICMS(dm, s("AMORTECEDOR DIANTEIRO"));
    // Gives 24 rows on one product: 14 stored as NORMAL and 10 as SIMPLES. Apart from the code,
    // each row keeps the defaults of TTribProd.
    for (const char* c : {"00", "10", "010", "20", "30", "40", "41", "041", "50", "51", "60", "70", "90", "090", "101", "102", "103",
                          "201", "202", "203", "300", "400", "500", "900"}) {
        TTribProd t;
        t.sCodSitu = s(c);
        TribProd(dm, iCod, t);
    }
    return iCod;
}

void DefineICMSPadrao(TDMPrincipal& dm, int iCodEst, const QString& sCodSitu)
{
    // Clearing comes first, since the reverse order would wipe the new mark as well. If the
    // product has no row with sCodSitu, the second statement matches nothing and the product is
    // left with no standard row.
    Sql::Consulta(dm.DBAUTO(), s("UPDATE TAB_TRIB_PROD SET CM_ICMS_PDR = 'N' WHERE CM_COD_EST = ?"), {iCodEst});
    Sql::Consulta(dm.DBAUTO(), s("UPDATE TAB_TRIB_PROD SET CM_ICMS_PDR = 'S' WHERE CM_COD_EST = ? AND CM_COD_SITU = ?"), {iCodEst, sCodSitu});
}

} // namespace FixturaNFe
