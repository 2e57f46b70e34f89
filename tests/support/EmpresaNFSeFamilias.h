#pragma once
// The NF-e fixtures' company made ready to issue the NFS-e of the Betha, Ginfes, SigCorp and
// Salvador families, for their tests, the NFS-e families benchmark and the stations benchmark alike.
#include <QString>

class IMensagens;
class TDMPrincipal;

namespace EmpresaNFSeFamilias {

inline constexpr const char* kMunicipioBetha = "4205407";  // Florianópolis
inline constexpr const char* kMunicipioGinfes = "2304400"; // Fortaleza
inline constexpr const char* kMunicipioLondrina = "4113700";

// The company moved to a Betha city (or a Ginfes one) with its municipal registration, and the
// customer iCodCli a taker the send accepts (a company's CNPJ, its address in São Paulo, a name
// with "&" to escape).
void CidadeBetha(TDMPrincipal& dm, bool bGinfes, int iCodCli);
// The family's shared settings row (series A1, PIS 0,65 %, ISS 2 %, test environment) naming the
// company's test certificate by its thumbprint, its password encrypted under this installation's
// key; the RPS counter at zero.
void ConfiguracaoBetha(TDMPrincipal& dm, const QString& sMunicipio);
// The provider's host for Betha and for Ginfes's homologation, in this installation's settings.
void HostsBetha(const QString& sHost);

// The company in Londrina and iCodCli a company taker there; the SigCorp settings row (the site's
// password encrypted, PIS 0,65 %, COFINS 3 %, test environment).
void CidadeSigCorp(TDMPrincipal& dm, int iCodCli);
void ConfiguracaoSigCorp(TDMPrincipal& dm);

// Salvador's settings row (series A1, PIS 0,65 %, COFINS 3 %, ISS 5 %, the discount taken off the
// value, test environment) naming the company's test certificate, its password encrypted under
// this installation's key; the RPS counter at zero. The
// provider's homologation host in this installation's settings.
void ConfiguracaoSalvador(TDMPrincipal& dm);
void HostSalvador(const QString& sHost);

// The IPM family's settings row (bIpm) or Acessor Público's, saved through their own class (the
// password "senha & secreta" encrypted under this installation's key): series A1, item 14.01,
// PIS 0,65 %, ISS 2,5 %, economic registration 777. False when the class refused it (its notice
// told through msg).
bool ConfiguracaoIpmAcessor(TDMPrincipal& dm, bool bIpm, IMensagens* msg);
inline constexpr const char* kSenhaIpmAcessor = "senha & secreta";

// São Paulo's settings row (series A, service 7099 at 2 %, PIS 0,65 %) naming the company's test
// certificate, its password encrypted under this installation's key; the RPS counter at zero.
void ConfiguracaoSaoPaulo(TDMPrincipal& dm);

} // namespace EmpresaNFSeFamilias
