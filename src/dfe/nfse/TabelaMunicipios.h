#pragma once
// The municipality table the NFS-e layouts name towns by: every municipality of the IBGE list with
// its seven-digit IBGE code, its name text ("Porto Velho/RO") and its four-digit SIAFI municipal
// code ("0003"), and three extra codes that some providers use (25300, 33800, 530020, without a
// municipal code). The data is generated at build time from municipios/municipios.csv by
// municipios/gera_tabela_municipios.py, which refuses a list whose counts, uniqueness or check
// digits do not hold; it is constant, so any thread reads it without a lock.
#include <QtGlobal>

#include <span>

namespace zvnfs {

struct TMunicipioNFSe {
    qint32 Codigo;
    const char* Nome;            // UTF-8; ASCII but for the two extra Goiânia entries
    const char* CodigoMunicipal; // four digits, or empty
};

// Ascending by IBGE code.
std::span<const TMunicipioNFSe> TabelaMunicipios();
// Indexed by the value of the municipal code, 0 to 9997: the IBGE code, or 0 where none has it.
std::span<const qint32> TabelaMunicipiosReversa();

} // namespace zvnfs
