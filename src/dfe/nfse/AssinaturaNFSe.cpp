#include "dfe/nfse/AssinaturaNFSe.h"

#include "dfe/core/Assinatura.h"

namespace zvnfs {

bool TSignature::GerarXMLNFSe()
{
    TBlocoAssinatura bloco;
    bloco.Id = QLatin1String("Ass_rps:") + URI;
    bloco.Referencia = QLatin1String("#rps:") + URI;
    bloco.Canonicalizacao = AssinaturaXml::kC14NComentarios;
    bloco.Transformacoes = {AssinaturaXml::kEnveloped};
    GerarXMLAssinatura(Gerador, bloco, DigestValue, SignatureValue, X509Certificate);
    return Gerador.ListaDeAlertas.isEmpty();
}

} // namespace zvnfs
