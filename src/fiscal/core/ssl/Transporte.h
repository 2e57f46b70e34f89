#pragma once
// HTTPS transport of the fiscal web services: posts one SOAP envelope with the certificate as the
// TLS client certificate and returns the reply body. Built over libcurl with OpenSSL; it always
// checks the server (chain and host name) and never offers less than TLS 1.2.
#include "fiscal/core/DFeBaseTipos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

// curl, made ready once per process.
void IniciaCurl();
// Makes a curl handle trust the roots of a PEM file besides the system's (none when the text is
// empty); the text must live until the transfer ends.
void ConfiguraRaizesExtras(void* curl, const QByteArray* arquivoCA);

// A certificate with its key, read from PKCS#12 bytes. The key lives only in memory.
class TCertificadoPFX {
public:
    TCertificadoPFX() = default;
    ~TCertificadoPFX();
    TCertificadoPFX(const TCertificadoPFX&) = delete;
    TCertificadoPFX& operator=(const TCertificadoPFX&) = delete;

    // Raises EZvDFeException when the bytes are not a PKCS#12 file or the password is wrong.
    void Carregar(const QByteArray& dadosPFX, const QByteArray& senha);
    bool Carregado() const { return m_cert != nullptr; }
    QDateTime DataVenc() const; // the certificate's expiry, in local time
    QString SubjectName() const;
    // The company's CNPJ: the ICP-Brasil otherName, else the digits after the common name's ":".
    QString CNPJ() const;

    // Handed to the TLS layer (OpenSSL X509*, EVP_PKEY*, STACK_OF(X509)*).
    void* Certificado() const { return m_cert; }
    void* Chave() const { return m_chave; }
    void* Cadeia() const { return m_cadeia; }

private:
    void limpa();
    void* m_cert = nullptr;
    void* m_chave = nullptr;
    void* m_cadeia = nullptr;
};

class TDFeHttpOpenSSL {
public:
    // Copied from the facade before every send.
    const TCertificadoPFX* Certificado = nullptr; // the client certificate; none sends without one
    bool UseCertificateHTTP = true;
    QString ArquivoCA;    // extra trusted roots (the ICP-Brasil chain), besides the system's
    int TimeOut = 5000;   // milliseconds for connecting and for the whole exchange; 0: no limit
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    TSSLType SSLType = LT_all;

    // Raises EZvDFeException "Erro Interno: %d" CR LF "Erro HTTP: %d" on a transport failure or a
    // status outside 200 to 202; the codes stay readable afterwards.
    QByteArray Enviar(const QByteArray& conteudoXML, const QString& url, const QString& soapAction,
                      const QString& mimeType);
    int GetHTTPResultCode() const { return m_httpResultCode; }
    int GetInternalErrorCode() const { return m_internalErrorCode; }

    // The check before connecting: only TLS 1.2 and later are offered.
    static void VerificarVersaoTLS(TSSLType tipo);
    static QString NomeSSLType(TSSLType tipo);

private:
    int m_httpResultCode = 0;
    int m_internalErrorCode = 0;
};

// The sending half of the certificate facade: keeps the certificate settings, loads the PFX on
// first need and posts through the chosen HTTPS back end (httpOpenSSL is the one on this platform).
class TDFeSSLEnvio {
public:
    TDFeSSLEnvio() = default;
    TDFeSSLEnvio(const TDFeSSLEnvio&) = delete;
    TDFeSSLEnvio& operator=(const TDFeSSLEnvio&) = delete;

    // Changing what names the certificate unloads it; the next use loads again.
    void SetArquivoPFX(const QString& v);
    void SetDadosPFX(const QByteArray& v);
    void SetNumeroSerie(const QString& v);
    void SetSenha(const QByteArray& v);
    const QString& ArquivoPFX() const { return m_arquivoPFX; }
    const QByteArray& DadosPFX() const { return m_dadosPFX; }
    const QString& NumeroSerie() const { return m_numeroSerie; }

    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    int TimeOut = 5000;
    TSSLType SSLType = LT_all;
    TSSLCryptLib SSLCryptLib = cryNone;
    TSSLHttpLib SSLHttpLib = httpNone;
    TSSLXmlSignLib SSLXmlSignLib = xsNone;
    bool UseCertificateHTTP = true;
    QString NameSpaceURI;
    QString ArquivoCA; // extra trusted roots for the servers (system roots are always trusted)

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado() { m_cert.reset(); }
    bool CertificadoLido() const { return m_cert && m_cert->Carregado(); }
    QDateTime CertDataVenc();
    QString CertSubjectName();
    QString CertCNPJ();

    // An empty content type sends "application/soap+xml; charset=utf-8".
    QByteArray Enviar(const QByteArray& conteudoXML, const QString& url, const QString& soapAction,
                      const QString& mimeType = QString());
    int HTTPResultCode() const { return m_http.GetHTTPResultCode(); }
    int InternalErrorCode() const { return m_http.GetInternalErrorCode(); }

private:
    QString m_arquivoPFX, m_numeroSerie;
    QByteArray m_dadosPFX, m_senha;
    std::unique_ptr<TCertificadoPFX> m_cert;
    TDFeHttpOpenSSL m_http;
};
