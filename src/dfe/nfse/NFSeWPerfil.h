#pragma once
// What the writers' provider profiles are written with: the set test over providers, the short
// names of the field types and the taker abroad.
#include "dfe/core/Gerador.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <initializer_list>

namespace zvnfs::perfil {

using P = TnfseProvedor;
inline constexpr auto tcStr = TpcnTipoCampo::tcStr;
inline constexpr auto tcInt = TpcnTipoCampo::tcInt;
inline constexpr auto tcDe2 = TpcnTipoCampo::tcDe2;
inline constexpr auto tcDe4 = TpcnTipoCampo::tcDe4;
inline constexpr auto tcDat = TpcnTipoCampo::tcDat;
inline constexpr auto tcDatHor = TpcnTipoCampo::tcDatHor;
inline constexpr auto tcDatVcto = TpcnTipoCampo::tcDatVcto;

inline bool Em(P p, std::initializer_list<P> lista)
{
    for (P q : lista)
        if (p == q)
            return true;
    return false;
}

// A taker abroad: the state "EX" that the shop's register gives one (its city is 9999999).
inline bool NoExterior(const TEndereco& e)
{
    return e.UF.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
}

} // namespace zvnfs::perfil
