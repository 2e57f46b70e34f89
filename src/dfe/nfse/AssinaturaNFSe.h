#pragma once
// The signature block of an RPS or NFS-e: the four values of its enveloped XML-DSig, written as a
// Signature element whose Id is "Ass_rps:" + URI and whose reference is "#rps:" + URI. Computing
// the digest and the signature belongs to the signing step, which works on the finished XML.
// A class of its own beside the NF-e's TSignature: the two write different blocks.
#include "dfe/core/Gerador.h"

#include <QString>

namespace zvnfs {

class TSignature {
public:
    TGerador Gerador;
    QString URI; // the RPS identifier (the document's InfID.ID)
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    // Writes the block afresh into Gerador.ArquivoFormatoXML (the alerts already there stay);
    // true when the writer holds no alert.
    bool GerarXMLNFSe();
};

} // namespace zvnfs
