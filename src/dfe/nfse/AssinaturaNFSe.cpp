#include "dfe/nfse/AssinaturaNFSe.h"

#include "dfe/core/Assinatura.h"
#include "dfe/core/Rotinas.h"

namespace zvnfs {

bool TSignature::GerarXMLNFSe()
{
    TBlocoAssinatura bloco;
    bloco.Id = IdAssinaturaNFSe(URI);
    bloco.Referencia = QLatin1Char('#') + URI;
    // What the signer writes: anything else would change SignedInfo and void the signature.
    bloco.Canonicalizacao = AssinaturaXml::kC14N;
    bloco.Transformacoes = {AssinaturaXml::kEnveloped, AssinaturaXml::kC14N};
    GerarXMLAssinatura(Gerador, bloco, DigestValue, SignatureValue, X509Certificate);
    return Gerador.ListaDeAlertas.isEmpty();
}

QString IdAssinaturaNFSe(const QString& idAssinado)
{
    QString id = QStringLiteral("Ass_") + idAssinado;
    for (QChar& c : id)
        if (!ZvUtil::CharIsLetterOrDigit(c) && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return id;
}

} // namespace zvnfs
