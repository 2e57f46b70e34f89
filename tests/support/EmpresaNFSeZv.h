#pragma once
// The NF-e fixtures' company made ready to issue the NFS-e of the engine's cities against the
// loopback Ginfes provider (TProvedorGinfes), for the tests, the NFS-e benchmark and the stations
// benchmark alike: the company moved to Fortaleza (2304400) with its municipal registration, and
// the settings row (series A1, ISS 5 %, PIS 0,65 %, unconditional discount, homologation, the
// company's test certificate); then, per installation, the certificate in its folder, the test CA
// trusted, the certificate's password under this installation's key and the city's provider file
// naming the provider's address.
#include <QString>

class TDMPrincipal;

namespace EmpresaNFSeZv {

inline constexpr const char* kMunicipio = "2304400";

void PreparaBanco(TDMPrincipal& dm);
void PreparaInstalacao(TDMPrincipal& dm, const QString& sEnderecoProvedor);
// A customer made a taker the send accepts: a company's CNPJ, its address in São Paulo.
void TomadorCompleto(TDMPrincipal& dm, int iCodCli, const QString& sCnpj = QStringLiteral("45.678.901/0001-75"));

} // namespace EmpresaNFSeZv
