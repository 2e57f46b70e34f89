#pragma once
// TDFeSSLXmlSignXmlSec: signs XML with an enveloped XML-DSig signature (canonical XML 1.0,
// RSA-SHA1, one reference to the signed element's Id, the signer's certificate in KeyInfo) made
// by xmlsec with the certificate back end's key, validates XML against an XSD with libxml2 and
// verifies a signature against the certificate it carries. Outside XML is parsed without network
// access, entity substitution or DTD loading; Ids are registered as XML IDs directly.
#include "fiscal/core/ssl/DFeSSL.h"

class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL& ssl);
    ~TDFeSSLXmlSignXmlSec() override;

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
    void* ChaveDeAssinatura(bool& mantida);
    void DescartarChave();

    // The xmlsec key made from the certificate back end's key, kept while that key is the same.
    void* m_chaveXmlSec = nullptr;
    void* m_chaveOrigem = nullptr;
    QByteArray m_derOrigem;
};
