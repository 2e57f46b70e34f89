#pragma once
// The signature block of an RPS or NFS-e: the four values of its enveloped XML-DSig, written as
// the Signature element the engine's signer makes (canonical XML 1.0, the enveloped and the
// canonical transforms), so that a signed note read and written again still verifies. Its
// reference is "#" + URI, the signed element's own Id; its Id is IdAssinaturaNFSe(URI), an xs:ID
// as the schemas want it. Computing the digest and the signature belongs to the signing step,
// which works on the finished XML. A class of its own beside the NF-e's TSignature.
#include "dfe/core/Gerador.h"

#include <QByteArray>
#include <QString>

class TDFeSSL;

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

// The XML with the namespace declarations `declaracoes` (those in scope where it is posted, as
// attributes: an envelope's around an inline message) that its root does not make itself, put on
// its root. Inclusive canonicalisation takes every namespace in scope into a digest: so declared,
// the message canonicalises alike alone and in the envelope, and its signature verifies in both.
QByteArray DeclaracoesNaRaizNFSe(const QByteArray& xml, const QString& declaracoes);
// The XML with those declarations on its root, signed.
QByteArray AssinarNoEscopoNFSe(TDFeSSL& ssl, const QByteArray& xml, const QString& declaracoes,
                               const QString& docElement, const QString& infElement,
                               const QString& signatureNode = {}, const QString& selectionNamespaces = {},
                               const QString& idSignature = {});

// The name of the Id attribute ("Id", "id" or "ID") the first element of that name (prefix or
// not) carries in the text; empty when it carries none.
QByteArray AtributoIdNFSe(const QByteArray& xml, const QString& elemento);

// While it lives, the signer looks the signed element's Id up under the attribute that element
// carries: some layouts write "id", and a signer looking for "Id" would otherwise reference the
// first Id of the text, the Signature's own, a signature no verifier accepts.
class TAtributoIdAssinaturaNFSe {
public:
    TAtributoIdAssinaturaNFSe(TDFeSSL& ssl, const QByteArray& xml, const QString& elemento);
    ~TAtributoIdAssinaturaNFSe();
    TAtributoIdAssinaturaNFSe(const TAtributoIdAssinaturaNFSe&) = delete;
    TAtributoIdAssinaturaNFSe& operator=(const TAtributoIdAssinaturaNFSe&) = delete;

private:
    TDFeSSL& m_ssl;
    QByteArray m_anterior;
};

} // namespace zvnfs
