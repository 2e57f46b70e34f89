#pragma once
// The XML form of a document's enveloped signature: the record of its four values written as the
// Signature element, the empty Signature template the signers fill, and the Id it refers to.
#include "dfe/core/Gerador.h"

#include <QList>
#include <QString>

namespace AssinaturaXml {
inline constexpr const char* kNamespaceDSig = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr const char* kC14NComentarios = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments";
inline constexpr const char* kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr const char* kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr const char* kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
} // namespace AssinaturaXml

// What the Signature elements of the documents differ in; the rest of the block is one form.
struct TBlocoAssinatura {
    QString Id;                 // Signature's Id attribute; none when empty
    QString Referencia;         // Reference's URI ("#NFe..." or "#rps:...")
    const char* Canonicalizacao = AssinaturaXml::kC14N;
    QList<const char*> Transformacoes; // the Transform algorithms, in order
};

// Writes the Signature element afresh into Gerador.ArquivoFormatoXML (alerts already there stay);
// the three values are text fields of at most 999 characters, always written.
void GerarXMLAssinatura(TGerador& Gerador, const TBlocoAssinatura& Bloco, const QString& DigestValue,
                        const QString& SignatureValue, const QString& X509Certificate);

class TSignature {
public:
    TGerador Gerador;
    QString URI; // the 44 digits of the access key; the reference is "#NFe" and them
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    void Clear();
    void Assign(const TSignature& origem);
    // Writes the Signature element into Gerador.ArquivoFormatoXML; true when no alert arose.
    bool GerarXML();
};

// The empty Signature template, in one line. IdAtributo is put as given (" Id=\"x\"" or empty).
QString MontarModeloAssinatura(const QString& URI, bool ComCertificado, const QString& IdAtributo = {});
// The value of the first Id attribute of the XML (searched from its sixth character); empty when
// there is none.
QString ExtrairURI(const QString& xml);
