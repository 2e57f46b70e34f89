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

} // namespace FixturaNFe
