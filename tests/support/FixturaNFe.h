#pragma once
// A small world for the NF-e preparation's tests: a company ready to issue, the NF-e settings,
// parties in two states, products with their tax rows (one per situation code), services and
// service orders. Each group of rows has its own source file (FixturaNFe*.cpp).
#include <QString>

class TDMPrincipal;

namespace FixturaNFe {

// ---- company, settings, parties (FixturaNFeEmpresa.cpp) ----
// The company regimes of TAB_CAD_AUT.CM_REG_TRI.
constexpr int kRegimeSimples = 1;
constexpr int kRegimeNormal = 3;
// The company's state and IBGE city code (São Paulo, as TAB_MUN_CIP holds it).
inline const QString kUFEmpresa = QStringLiteral("SP");
inline const QString kMunEmpresa = QStringLiteral("3550308");
inline const QString kCnpjEmpresa = QStringLiteral("11.222.333/0001-81");

// The company row (key 1, made by the schema) made ready to issue: SP and its municipality,
// valid CNPJ, IE, CNAE of 7 digits, a 10-digit NF-e phone, address, CEP and country. Returns its key.
int Empresa(TDMPrincipal& dm, int iRegTri = kRegimeNormal);
// The NF-e settings row (key 1): certificate chosen, issuing state "SP", version "4.00", series
// "1" for every use, natures, homologation, one item number per line. Returns its key.
int ConfiguracaoNFe(TDMPrincipal& dm);
// A fill-in default row of use `tipo` ("SAÍDA", "ENTRADA", "DEVOLUÇÃO"): CFOPs 5102/6102 (entry
// 1102/2102, return 5202/6202), origin 0, the CST (normal regime) or CSOSN (Simples) given, PIS
// and COFINS "01" by percentage 1.65/7.60 and no ST. Returns its key.
int Padrao(TDMPrincipal& dm, const QString& tipo, const QString& cstCsosn = QStringLiteral("00"));
// The three NF-e defaults.
void Padroes(TDMPrincipal& dm, const QString& cstCsosn = QStringLiteral("00"));

// Parties, each complete for an NF-e (name, document, IE indicator, address, CEP, municipality,
// country). Each returns its key.
int ClienteSP(TDMPrincipal& dm);     // a company (CNPJ, IE, taxpayer) in São Paulo/SP
int ClienteMG(TDMPrincipal& dm);     // a person (CPF, not a taxpayer) in Belo Horizonte/MG
int ClienteIsento(TDMPrincipal& dm); // a company exempt from IE (indicator 2) in São Paulo/SP
int Seguradora(TDMPrincipal& dm);    // an insurer in Rio de Janeiro/RJ
int Fornecedor(TDMPrincipal& dm);    // a supplier in São Paulo/SP

// Everything above at once: what a test of a document needs before its first line.
struct TBaseNFe {
    int iCodEmpresa = 0, iCodCfg = 0;
    int iCodCliSP = 0, iCodCliMG = 0, iCodCliIsento = 0, iCodSeg = 0, iCodFor = 0;
};
TBaseNFe Base(TDMPrincipal& dm, int iRegTri = kRegimeNormal);


// ---- ICMS rows of products (FixturaNFeICMS.cpp) ----

// ---- PIS/COFINS, IPI, ISSQN, fuel, IBPT rows (FixturaNFeImpostos.cpp) ----

// ---- service orders (FixturaNFeOrdem.cpp) ----

} // namespace FixturaNFe
