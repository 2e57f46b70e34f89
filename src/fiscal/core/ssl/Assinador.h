#pragma once
// TDFeSSLXmlSignXmlSec: signs XML with an enveloped XML-DSig signature (canonical XML 1.0,
// RSA-SHA1, one reference to the signed element's Id, the signer's certificate in KeyInfo): the
// canonical forms are libxml2's (the ones xmlsec produces) and the signed digest is the
// certificate back end's, so file and token keys sign alike. It validates XML against an XSD with
// libxml2 and verifies a signature with xmlsec against the certificate the signature carries
// (and, with trusted authorities configured, that this certificate chains up to one of them).
// Outside XML is parsed without network access, entity substitution or DTD loading; Ids are
// registered as XML IDs directly.
#include "fiscal/core/ssl/DFeSSL.h"

class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL& ssl);

    QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignXmlSec"); }
    QByteArray Assinar(const QByteArray& conteudoXML, const QString& docElement, const QString& infElement,
                       const QString& signatureNode, const QString& selectionNamespaces,
                       const QString& idSignature) override;
    bool Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro) override;
    bool VerificarAssinatura(const QByteArray& conteudoXML, QString& msgErro, const QString& infElement,
                             const QString& signatureNode, const QString& selectionNamespaces) override;

    // Initialises libxml2 and xmlsec with OpenSSL once per process.
    static void GarantirBiblioteca();

private:
    QByteArray AssinarDocumento(const QByteArray& xml, const QString& signatureNode, const QString& infElement);
};
