/*
 * Seeds the tax data an NF-e reads for products and services: PIS, COFINS and their ST variants,
 * IPI, fuel, ISS and IBPT rates. ImpostosNFe drives it all, first writing the items with flags
 * that say 'S' for the standard row or 'N' for the item's own, then the rows those flags point to.
 * Items have fixed codes, so own rows can refer to them directly, while tax rows get their keys
 * from dm.Incrementa at insertion time. A second run on the same database would insert the same
 * item codes again.
 */
#include "support/FixturaNFe.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QVariantList>

namespace {

// The list must match the question marks of the statement in number and order, because binding is
// by position.
void InsereImpostosNFe(TDMPrincipal& dm, const char* sql, const QVariantList& valores)
{
    Sql::Consulta(dm.DBAUTO(), QString::fromUtf8(sql), valores);
}

int ChaveImpostosNFe(TDMPrincipal& dm, const char* sTabela, const char* sChave)
{
    return dm.Incrementa(QString::fromLatin1(sTabela), QString::fromLatin1(sChave));
}

// A standard or own PIS/COFINS row: (key, [product or service,] situation, kind, rate, value).
void PisCofinsImpostosNFe(TDMPrincipal& dm, const char* sTabela, const char* sChave, const char* sDono, int iDono, const char* sAliq,
                          const char* sReais, const QString& sSitu, const QString& sTipo, double dPercent, double dReais)
{
    const int iChave = ChaveImpostosNFe(dm, sTabela, sChave);
    // A null sDono means a standard row: the owner column is left out and iDono is ignored. Table
    // and column names cannot be bound as parameters, so they are spliced into the text, while the
    // values still go through placeholders. The multi-argument arg replaces all markers in one
    // pass, so an inserted name is not scanned again.
    if (sDono)
        Sql::Consulta(dm.DBAUTO(),
                      QStringLiteral("INSERT INTO %1 (%2, %3, CM_COD_SITU, CM_TIP_CALC, %4, %5) VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(QString::fromLatin1(sTabela), QString::fromLatin1(sChave), QString::fromLatin1(sDono), QString::fromLatin1(sAliq),
                               QString::fromLatin1(sReais)),
                      {iChave, iDono, sSitu, sTipo, dPercent, dReais});
    else
        Sql::Consulta(dm.DBAUTO(),
                      QStringLiteral("INSERT INTO %1 (%2, CM_COD_SITU, CM_TIP_CALC, %3, %4) VALUES (?, ?, ?, ?, ?)")
                          .arg(QString::fromLatin1(sTabela), QString::fromLatin1(sChave), QString::fromLatin1(sAliq), QString::fromLatin1(sReais)),
                      {iChave, sSitu, sTipo, dPercent, dReais});
}

} // namespace

namespace FixturaNFe {

void ImpostosNFe(TDMPrincipal& dm)
{
    // The kind has to agree with the rate that is filled: PR rows below carry a percentage and 0
    // in reais, VL rows the opposite.
    const QString S = QStringLiteral("S"), N = QStringLiteral("N"), PR = QStringLiteral("PR"), VL = QStringLiteral("VL");
    // One flag serves the four PIS/COFINS columns. IPI follows it except for kProdImpProprio,
    // which is forced to 'S'; with the UPDATE further down, the two main products end up with
    // opposite sources for PIS/COFINS and for IPI.
    auto produto = [&](int iCod, const char* sDes, const char* sNcm, const QString& sFlag) {
        InsereImpostosNFe(dm,
                          "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_NCM, CM_PIS_PDR, CM_COFINS_PDR, CM_PIS_ST_PDR, "
                          "CM_COFINS_ST_PDR, CM_IPI_PDR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          {iCod, QString::fromUtf8(sDes), QString::fromLatin1(sNcm), sFlag, sFlag, sFlag, sFlag, iCod == kProdImpProprio ? S : sFlag});
    };
    produto(kProdImpPadrao, "PASTILHA DE FREIO", "87083090", S);
    produto(kProdImpProprio, "PNEU 175/70", "40111000", N);
    // Flagged 'N' throughout, yet this function gives it no own tax row, which covers the case of
    // a lookup that finds nothing.
    produto(kProdImpSemLinhas, "PALHETA", "85124010", N);
    produto(kProdImpCombustivel, "GASOLINA COMUM", "27101259", N);
    // kProdImpPadrao takes the standard PIS/COFINS rows but its own IPI row.
    Sql::Consulta(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_PROD SET CM_IPI_PDR = 'N' WHERE CM_COD_EST = ?"), {kProdImpPadrao});

    // Products' standard and own PIS/COFINS rows.
    PisCofinsImpostosNFe(dm, "TAB_PIS_PDR", "CM_COD_PIS_PDR", nullptr, 0, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS", "01", PR, 1.65, 0);
    PisCofinsImpostosNFe(dm, "TAB_COFINS_PDR", "CM_COD_COFINS_PDR", nullptr, 0, "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS", "01", PR, 7.6, 0);
    // The ST pair mixes kinds on purpose of contrast: PIS by value at 0.05, COFINS by percentage
    // at 3. Both ST tables use the same rate column names as the plain ones, so the table name
    // alone separates them.
    PisCofinsImpostosNFe(dm, "TAB_PIS_ST_PDR", "CM_COD_PIS_ST_PDR", nullptr, 0, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS", "", VL, 0, 0.05);
    PisCofinsImpostosNFe(dm, "TAB_COFINS_ST_PDR", "CM_COD_COFINS_ST_PDR", nullptr, 0, "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS", "", PR, 3, 0);
    // Own rows differ from the standard ones in kind as well as amount: PIS is 0.10 in reais here
    // against 1.65 % there. Reading the wrong source therefore gives a visibly different figure.
    PisCofinsImpostosNFe(dm, "TAB_PIS_PROD", "CM_COD_PIS_PROD", "CM_COD_EST", kProdImpProprio, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS", "03", VL, 0, 0.10);
    PisCofinsImpostosNFe(dm, "TAB_COFINS_PROD", "CM_COD_COFINS_PROD", "CM_COD_EST", kProdImpProprio, "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS", "03", VL, 0,
                         0.20);
    PisCofinsImpostosNFe(dm, "TAB_PIS_ST_PROD", "CM_COD_PIS_ST_PROD", "CM_COD_EST", kProdImpProprio, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS", "", PR, 2, 0);
    PisCofinsImpostosNFe(dm, "TAB_COFINS_ST_PROD", "CM_COD_COFINS_ST_PROD", "CM_COD_EST", kProdImpProprio, "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS", "", VL,
                         0, 0.30);

    // IPI: the product's own row by percentage, the standard one by value.
    InsereImpostosNFe(dm,
                      "INSERT INTO TAB_IPI_PROD (CM_COD_IPI_PROD, CM_COD_EST, CM_CST_IPI, CM_CLASSE_ENQ_IPI, CM_COD_ENQ_IPI, "
                      "CM_CNPJ_PRODUTOR_IPI, CM_TIP_CALC_IPI, CM_ALQ_IPI) VALUES (?, ?, '50', 'A1', '101', '11222333000181', '1', 10)",
                      {ChaveImpostosNFe(dm, "TAB_IPI_PROD", "CM_COD_IPI_PROD"), kProdImpPadrao});
    // The key column of this standard table has the same name as in TAB_IPI_PROD, but the key is
    // requested for this table. Of the products above, kProdImpProprio is the one whose IPI flag
    // leads here.
    InsereImpostosNFe(dm,
                      "INSERT INTO TAB_IPI_PDR (CM_COD_IPI_PROD, CM_CST_IPI, CM_CLASSE_ENQ_IPI, CM_COD_ENQ_IPI, CM_TIP_CALC_IPI, "
                      "CM_ALQ_IPI) VALUES (?, '99', 'B2', '999', '2', 0)",
                      {ChaveImpostosNFe(dm, "TAB_IPI_PDR", "CM_COD_IPI_PROD")});

    // Fuel data sits in a separate table tied by product key; the other products of this function
    // get no such row.
    InsereImpostosNFe(dm,
                      "INSERT INTO TAB_PROD_CMB (CM_COD_CMB, CM_COD_EST, CM_COD_ANP, CM_COD_IF, CM_ALQ_CIDE, CM_MIX_GN) "
                      "VALUES (?, ?, '320102001', '12345', 5, 12.5)",
                      {ChaveImpostosNFe(dm, "TAB_PROD_CMB", "CM_COD_CMB"), kProdImpCombustivel});

    // Services.
    auto servico = [&](int iCod, const char* sDes, const QString& sFlag, const QVariant& aliq) {
        // The rate is a QVariant so that a service can have no rate at all (NULL), which differs
        // from a rate of zero.
        InsereImpostosNFe(dm,
                          "INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_PIS_PDR, CM_PIS_ST_PDR, CM_COFINS_PDR, CM_COFINS_ST_PDR, "
                          "CM_VAL_ALQ) VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {iCod, QString::fromUtf8(sDes), sFlag, sFlag, sFlag, sFlag, aliq});
    };
    servico(kSvImpISS, "ALINHAMENTO", S, 5.0);
    // Has no ISS rate, but gets its own PIS and COFINS rows below.
    servico(kSvImpProprio, "BALANCEAMENTO", N, QVariant());
    // The reverse case: it has a rate of 2 but no own PIS or COFINS rows, although its flags ask
    // for them.
    servico(kSvImpSemLinhas, "LAVAGEM", N, 2.0);
    // Completes kSvImpISS alone; the other two services keep these columns as the INSERT left
    // them. The NF-e service code is stored with a space on either side, so a reader wanting the
    // bare "1401" has to trim it.
    InsereImpostosNFe(dm,
                      "UPDATE TAB_CAD_SV SET CM_COD_LST_SV = '14.01', CM_SOT_TRIB_ISSQN = 'N', CM_IND_ISS_SV = 1, CM_IND_INCENT_SV = 2, "
                      "CM_COD_SV_NFE = ' 1401 ', CM_NUM_PROC_SV = 'PRC-9' WHERE CM_COD_SV = ?",
                      {kSvImpISS});
    // Services have standard tables of their own. The key columns are named as in the product
    // tables, but the rates differ (0.65 and 3 against 1.65 and 7.6), so a mix-up of the two shows
    // in the result.
    PisCofinsImpostosNFe(dm, "TAB_PIS_PDR_SV", "CM_COD_PIS_PDR", nullptr, 0, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS", "01", PR, 0.65, 0);
    PisCofinsImpostosNFe(dm, "TAB_COFINS_PDR_SV", "CM_COD_COFINS_PDR", nullptr, 0, "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS", "01", PR, 3, 0);
    // Own service rows also mix kinds: PIS by value at 0.5, COFINS by percentage at 1.
    PisCofinsImpostosNFe(dm, "TAB_PIS_SV", "CM_COD_PIS_SV", "CM_COD_SV", kSvImpProprio, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS", "02", VL, 0, 0.5);
    PisCofinsImpostosNFe(dm, "TAB_COFINS_SV", "CM_COD_COFINS_SV", "CM_COD_SV", kSvImpProprio, "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS", "02", PR, 1, 0);

    // IBPT rates.
    auto ibpt = [&](const char* sNcm, double dNac, double dImp, double dUF) {
        InsereImpostosNFe(dm, "INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) VALUES (?, ?, ?, ?, ?)",
                          {ChaveImpostosNFe(dm, "TAB_NCM_IBPT", "CM_COD_IBPT"), QString::fromLatin1(sNcm), dNac, dImp, dUF});
    };
    ibpt("87089910", 13.45, 17.03, 18);
    // This NCM is the one kProdImpProprio carries. No rate is added here for the NCMs of the other
    // three products.
    ibpt("40111000", 15, 20, 12);
    ibpt("97011000", 4, 6, 18);
}

} // namespace FixturaNFe
