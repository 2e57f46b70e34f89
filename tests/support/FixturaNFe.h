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

// ---- service orders (FixturaNFeOrdem.cpp) ----

// What a document made from an order reads when nothing else set it up: the NF-e settings row
// (configured, issuing state SP, no item-number multiplier, empty NCM left empty), the company in
// SP, customer kClienteOrdem in SP, insurer kSeguradoraOrdem, product kProdutoCest (NCM, EAN,
// CEST, origin), product kProdutoSemCest (no CEST; its NCM finds two CEST rows at its first
// prefix), product kProdutoUmCest (no CEST; one CEST row for its NCM) and catalogue service
// kServicoOrdem (list item, NF-e service code ...).
inline constexpr int kClienteOrdem = 501;
inline constexpr int kSeguradoraOrdem = 601;
inline constexpr int kProdutoCest = 701;
inline constexpr int kProdutoSemCest = 702;
inline constexpr int kProdutoUmCest = 703;
inline constexpr int kServicoOrdem = 801;
void BaseOrdem(TDMPrincipal& dm);
// The settings' item-number multiplier (0: none) and empty-NCM choice.
void ConfigOrdem(TDMPrincipal& dm, int iMultiplicador, bool bZeraNCM);

// An order of kClienteOrdem (with iCodSeg as insurer when above 0) and its lines; FechaOrdem
// then writes its totals as the order window does: the line values, the lines' own discounts
// (CM_DES_PC, CM_DES_SV), the general discount and CM_VAL_TOT.
void Ordem(TDMPrincipal& dm, int iCodOS, int iCodSeg = -1);
// A part line; iCodEst 0 writes NULL. Its value is qtd x unit, dLiq what is left after its discount.
void PecaOrdem(TDMPrincipal& dm, int iCodPos, int iCodOS, int iCodEst, const QString& sCod, const QString& sUni, double dQtd,
               double dUni, double dLiq);
void ServicoOrdem(TDMPrincipal& dm, int iCodSos, int iCodOS, int iCodSv, const QString& sCod, int iQtd, double dUni, double dLiq);
void FechaOrdem(TDMPrincipal& dm, int iCodOS, double dDescontoGeral);

} // namespace FixturaNFe
