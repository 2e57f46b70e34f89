#pragma once
// What an NF-e made from the stock side reads: the world of an order's document (FixturaNFe's
// BaseOrdem: company, settings, fill-in defaults, catalogue products, CEST rows), two suppliers,
// one in the issuer's state and one in another, a catalogue product with unit and CST, one
// without NCM, and stock entries and supplier returns with their lines.
#include <QString>

class TDMPrincipal;

namespace FixturaNFeEstoque {

inline constexpr int kFornecedorSP = 951;
inline constexpr int kFornecedorMG = 952;
// Unit "PC", CST 60, NCM 87083090, EAN, CEST 0107100, origin 0, IVA 40, the general FCP and
// interstate tables ("PADRAO").
inline constexpr int kProdutoEstoque = 721;
// No NCM and no CEST.
inline constexpr int kProdutoSemNcm = 722;

// BaseOrdem, the two suppliers and the two products; MG's interstate row 12 % with 80 % to the
// destination and its poverty fund 2 %.
void Base(TDMPrincipal& dm);

// A stock entry of the supplier (today, status "EM ABERTO").
void Entrada(TDMPrincipal& dm, int iCodNF, int iCodFor);
// A line of an entry: iCodEst the catalogue key (a key the catalogue lacks is kept as given),
// the line's value qtd x unit, and its charges.
struct TLinhaEntrada {
    int iCodEst = 0;
    QString sCodigo;
    double dQtd = 1, dUnitario = 0;
    double dDesconto = 0, dOutros = 0, dFrete = 0, dSeguro = 0;
};
void LinhaEntrada(TDMPrincipal& dm, int iCodIte, int iCodNF, const TLinhaEntrada& l);

// A return to the supplier (today) and its lines.
void Devolucao(TDMPrincipal& dm, int iCodDev, int iCodFor);
void LinhaDevolucao(TDMPrincipal& dm, int iCodIteDev, int iCodDev, int iCodEst, const QString& sCodigo, double dQtd,
                    double dUnitario);

} // namespace FixturaNFeEstoque
