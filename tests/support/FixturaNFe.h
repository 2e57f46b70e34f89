#pragma once
// A small world for the NF-e preparation's tests: a company ready to issue, the NF-e settings,
// parties in two states, products with their tax rows (one per situation code), services and
// service orders. Each group of rows has its own source file (FixturaNFe*.cpp).
#include <QString>

class TDMPrincipal;

namespace FixturaNFe {

// ---- company, settings, parties (FixturaNFeEmpresa.cpp) ----

// ---- ICMS rows of products (FixturaNFeICMS.cpp) ----

// ---- PIS/COFINS, IPI, ISSQN, fuel, IBPT rows (FixturaNFeImpostos.cpp) ----

// Products and services with their PIS/COFINS, IPI, ISSQN and fuel rows, and a few IBPT rates.
// The standard rows: PIS "PR" 1,65 %, COFINS "PR" 7,60 %, PIS ST "VL" 0,05, COFINS ST "PR" 3,00 %,
// IPI "2" (by value) with framework 999; for services PIS "PR" 0,65 % and COFINS "PR" 3,00 %.
inline constexpr int kProdImpPadrao = 7101;  // flags "S": the standard rows; its own IPI row 10 %
inline constexpr int kProdImpProprio = 7102; // own rows by value: PIS 0,10, COFINS 0,20 per unit;
                                             // own ST rows "PR" 2,00 % / "VL" 0,30; IPI standard
inline constexpr int kProdImpSemLinhas = 7103; // flags not "S" and no own rows
inline constexpr int kProdImpCombustivel = 7104; // fuel row: ANP 320102001, CODIF 12345, CIDE 5, GN 12,5
inline constexpr int kSvImpISS = 7201;       // ISSQN 5 % (list item 14.01, taxation "N", indicators
                                             // 1 and 2, NF-e code 1401, process "PRC-9"); flags "S"
inline constexpr int kSvImpProprio = 7202;   // own PIS "VL" 0,50 and COFINS "PR" 1,00 %; no ISSQN rate
inline constexpr int kSvImpSemLinhas = 7203; // flags not "S" and no own rows
// IBPT rows: "87089910" (national 13,45, imported 17,03, state 18,00), "40111000" (15,00 /
// 20,00 / 12,00) and "97011000" (4,00 / 6,00 / 18,00).
void ImpostosNFe(TDMPrincipal& dm);

// ---- service orders (FixturaNFeOrdem.cpp) ----

} // namespace FixturaNFe
