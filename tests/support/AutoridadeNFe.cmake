# The loopback NF-e authority's sources, for every program that starts one: the tests' support
# library globs them; the authority program and the benchmarks that send NF-e list them from here,
# so a file the authority comes to need is added once. quellox_autoridade_nfe(target) gives such a
# program what the authority needs besides: libxml2 for its schema check (the program defines
# QUELLOX_SOURCE_DIR, the repository's folder, whose public tables in referencia/ its rules read).
set(QUELLOX_AUTORIDADE_NFE_FONTES
  AutoridadeNFe ServidorSoap EscutaLocal PkiFiscal SenhasTeste QRCodeNFCeAutoridade RegrasAutoridadeNFe IbsCbsAutoridade)
function(quellox_autoridade_nfe alvo)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBXML2_AUTORIDADE REQUIRED IMPORTED_TARGET libxml-2.0)
  target_link_libraries(${alvo} PRIVATE PkgConfig::LIBXML2_AUTORIDADE)
endfunction()
