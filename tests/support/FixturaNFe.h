#pragma once
// A small world for the NF-e preparation's tests: a company ready to issue, the NF-e settings,
// parties in two states, products with their tax rows (one per situation code), services and
// service orders. Each group of rows has its own source file (FixturaNFe*.cpp).
#include <QString>

class TDMPrincipal;

namespace FixturaNFe {

// ---- company, settings, parties (FixturaNFeEmpresa.cpp) ----

// ---- ICMS rows of products (FixturaNFeICMS.cpp) ----
// A catalogue product for the ICMS rules: its poverty-fund and interstate-rate flags ("PADRAO"
// the general tables, "ISENTO" no fund, anything else the product's own tables) and whether the
// NFC-e takes the standard NFC-e ICMS row. Returns CM_COD_EST.
int ProdutoICMS(TDMPrincipal& dm, const QString& sDescricao, const QString& sFCP = QStringLiteral("PADRAO"),
                const QString& sIcmsInter = QStringLiteral("PADRAO"), bool bIcmsNFCePadrao = true);
// One ICMS row of a product (TAB_TRIB_PROD) for a situation code. The values are those of every
// row of FichaICMS unless a test changes them: credit 2.5 %, modality "3", reduction 40 %, rate
// 18 %, ST modality "4", ST margin 40 %, no ST reduction, ST rate 18 %, own operation 12 %, relief
// reason "9", ST due in "MG".
struct TTribProd {
    QString sCodSitu;
    bool bPadrao = false;
    double dAlqCred = 2.5;
    QString sModBC = QStringLiteral("3");
    double dRedBC = 40, dAlqICMS = 18;
    QString sModBCST = QStringLiteral("4");
    double dMargemST = 40, dRedBCST = 0, dAlqICMSST = 18, dOpePropria = 12;
    QString sMotDeson = QStringLiteral("9");
    QString sUFST = QStringLiteral("MG");
};
int TribProd(TDMPrincipal& dm, int iCodEst, const TTribProd& t);
// A product with one ICMS row per situation code (the 14 CST and the 10 CSOSN, CSOSN rows as
// "SIMPLES"), none of them its default. Returns CM_COD_EST.
int FichaICMS(TDMPrincipal& dm);
// Marks the product's row of sCodSitu as its only default ICMS row.
void DefineICMSPadrao(TDMPrincipal& dm, int iCodEst, const QString& sCodSitu);


// ---- PIS/COFINS, IPI, ISSQN, fuel, IBPT rows (FixturaNFeImpostos.cpp) ----

// ---- service orders (FixturaNFeOrdem.cpp) ----

} // namespace FixturaNFe
