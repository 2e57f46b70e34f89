#pragma once
// The signature block of an RPS or NFS-e: the four values of its enveloped XML-DSig, written as
// the Signature element the engine's signer makes (canonical XML 1.0, the enveloped and the
// canonical transforms), so that a signed note read and written again still verifies. Its
// reference is "#" + URI, the signed element's own Id; its Id is IdAssinaturaNFSe(URI), an xs:ID
// as the schemas want it. Computing the digest and the signature belongs to the signing step,
// which works on the finished XML. A class of its own beside the NF-e's TSignature.
#include "dfe/core/Gerador.h"

#include <QString>

namespace zvnfs {

class TSignature {
public:
    TGerador Gerador;
    QString URI; // the Id of the signed element (the RPS identifier unless a signature said otherwise)
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    // Writes the block afresh into Gerador.ArquivoFormatoXML (the alerts already there stay);
    // true when the writer holds no alert.
    bool GerarXMLNFSe();
};

// The Signature's Id for a signed element's Id: "Ass_" + that Id, each character an NCName
// cannot hold (the ":" of "rps:123" among them) made "_". A colon or a leading digit would make
// the schemas refuse the note.
QString IdAssinaturaNFSe(const QString& idAssinado);

} // namespace zvnfs
