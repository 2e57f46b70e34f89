# The loopback NF-e authority's sources, for every program that starts one: the tests' support
# library globs them; the authority program and the benchmarks that send NF-e list them from here,
# so a file the authority comes to need is added once.
set(QUELLOX_AUTORIDADE_NFE_FONTES
  AutoridadeNFe ServidorSoap EscutaLocal PkiFiscal SenhasTeste QRCodeNFCeAutoridade)
