#pragma once
// TDFeSSLXmlSignXmlSec: signs XML with an enveloped XML-DSig signature (canonical XML 1.0,
// RSA-SHA1, one reference to the signed element's Id, the signer's certificate in KeyInfo): the
// canonical forms are libxml2's (the ones xmlsec produces) and the signed digest is the
// certificate back end's, so file and token keys sign alike. It validates XML against an XSD with
// libxml2 and verifies a signature with xmlsec against the certificate the signature carries
// (and, with trusted authorities configured, that this certificate chains up to one of them). The
// validation of the very text just signed reads the signer's own tree of it instead of parsing
// it again; told the schema beforehand (AnteciparValidacao), the signer validates that tree while
// the signature is computed on a thread of its own (a key of a file) and gives that answer to the
// validation of the very text against that schema.
// Outside XML is parsed without network access, entity substitution or DTD loading; Ids are
// registered as XML IDs directly.
// What it signs is what is sent: every line break (literal or as a character reference) goes
// before the digest, through the end of the signed element (what follows it, as the rest of an
// nfeProc, stays byte for byte); a Signature already in the document element is replaced, never
// doubled; the reference is the signed element's own Id; and a signature is handed out only
// after it was checked on what is returned: the signed bytes handed out as they were digested and
// the value verified with the certificate written (or, for a text written anew, xmlsec verifying
// the whole text).
#include "dfe/ssl/DFeSSL.h"

#include <functional>
#include <memory>
#include <optional>

struct evp_pkey_st;
struct _xmlDoc;
struct _xmlParserCtxt;

class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL& ssl);
    ~TDFeSSLXmlSignXmlSec() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignXmlSec"); }
    QByteArray Assinar(const QByteArray& conteudoXML, const QString& docElement, const QString& infElement,
                       const QString& signatureNode, const QString& selectionNamespaces,
                       const QString& idSignature) override;
    bool Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro) override;
    void AnteciparValidacao(const QString& arqSchema) override { m_schemaAntecipado = arqSchema; }
    bool VerificarAssinatura(const QByteArray& conteudoXML, QString& msgErro, const QString& infElement,
                             const QString& signatureNode, const QString& selectionNamespaces) override;

    // Initialises libxml2 and xmlsec with OpenSSL once per process.
    static void GarantirBiblioteca();

private:
    // The public key of the certificate written (Base64 DER), read once for the signatures it checks.
    evp_pkey_st* chaveDoCertificado(const QByteArray& derBase64);

    QByteArray m_derConferido;
    evp_pkey_st* m_chaveConferida = nullptr;
    // The tree of the text last handed out, for its validation (the same bytes, read once).
    void guardaAssinado(_xmlDoc* doc, const QByteArray& texto);
    _xmlDoc* m_docAssinado = nullptr;
    QByteArray m_textoAssinado;
    // One parser (and its dictionary of names) for the texts this signer signs, one at a time.
    _xmlParserCtxt* m_leitor = nullptr;

    // The validation of the text last handed out against the schema asked for, made while its
    // signature was computed: SignatureValue held a stand-in of the value's length then (vale).
    struct TValidacaoFeita {
        QString arqSchema;
        std::shared_ptr<void> schema; // the parsed schema it ran against
        bool valido = false;
        QString mensagem;
        bool vale = false;
    };
    QString m_schemaAntecipado;
    std::optional<TValidacaoFeita> m_validacao;
    // The tree against m_schemaAntecipado; none when that schema cannot be read.
    std::optional<TValidacaoFeita> validaAntecipado(_xmlDoc* doc);

    QByteArray AssinarDocumento(const QByteArray& xml, qsizetype inicioModelo, qsizetype fimModelo,
                                const QString& docElement, const QString& infElement);
};

// The XML without line breaks in any form: CR and LF bytes and their character references
// (&#10;, &#13;, &#xA;, &#xD;, with leading zeros too). Every signer's output is sent without
// them, so they leave before the digest is taken.
QByteArray XmlSemQuebrasDeLinha(const QByteArray& xml);

// Makes the NFC-e supplement (the infNFeSupl element, its QR code carrying the digest) from the
// DigestValue that the signature of infNFe will hold.
using TSuplementoNFe = std::function<QByteArray(const QByteArray& digestValue)>;

// The signing of an NF-e or NFC-e: infNFe of the NFe text signed through the facade (its signer,
// certificate and hook), the result being NFe/infNFe, NFe/infNFeSupl (when there is one),
// NFe/Signature. The supplement is not signed: one already in the text stays where it is; with
// infNFeSupl given, its element replaces any the text had and goes right after infNFe. Raises
// EZvDFeException when the signature or that order does not hold. With arqSchema, the signer may
// validate the signed text against that schema while it signs (see AnteciparValidacao).
QByteArray AssinarNFe(TDFeSSL& ssl, const QByteArray& xmlNFe, const TSuplementoNFe& infNFeSupl = {},
                      const QString& arqSchema = {});
