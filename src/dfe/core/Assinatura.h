#pragma once
// The XML form of a document's enveloped signature: the record of its four values written as the
// Signature element, the empty Signature template the signers fill, and the Id it refers to.
#include "dfe/core/Gerador.h"

#include <QString>

namespace AssinaturaXml {
inline constexpr const char* kNamespaceDSig = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr const char* kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr const char* kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr const char* kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
} // namespace AssinaturaXml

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
