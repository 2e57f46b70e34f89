#pragma once
// TDFeSSL: the one object through which the fiscal engine uses the digital certificate. It keeps
// the certificate and transport settings and three exchangeable back ends: the certificate back
// end (TDFeSSLCryptClass: load, list, data, digests), the HTTPS back end (TDFeSSLHttpClass) and
// the XML signer (TDFeSSLXmlSignClass: sign, validate against a schema, verify). The base classes
// raise "não suportado"/"não implementado" for what a back end lacks. The certificate is loaded on
// first need and unloaded whenever the settings that name it change.
// On this platform the certificate back ends are TDFeOpenSSL (PFX file or bytes) and the store
// TDFeArmazemCertificados (a folder of PFX files plus A3 tokens through PKCS#11), which stands
// for both Windows store back ends.
#include "dfe/ssl/Certificado.h"
#include "dfe/core/ZvDFeException.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class TDFeSSL;
struct evp_pkey_st;
struct x509_st;

enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomSoapRunTime, libWinCrypt, libCustom };
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom };
enum TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum TSSLHashOutput { outHexa, outBase64, outBinary };
enum TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };

// What a password does to the bytes of a PFX file: opens it, is not its password (the file's
// integrity check fails with it), or the bytes are no PFX with a certificate.
enum class TAberturaPFX { Abre, SenhaErrada, NaoEPFX };
TAberturaPFX AberturaPFX(const QByteArray& dadosPFX, const QByteArray& senha);

class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL& ssl) : m_ssl(ssl) {}
    virtual ~TDFeSSLCryptClass() = default;
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLCryptClass"); }
    virtual QByteArray GetCertPFXData() const;
    virtual void Clear();
    // The raw digest of the whole device (read from position 0), or with assina its RSA PKCS#1
    // v1.5 signature by the certificate's private key.
    virtual QByteArray CalcHash(QIODevice& dados, TSSLDgst digest, bool assina);
    virtual void CarregarCertificado();
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QByteArray& dadosX509Base64);
    // The loaded key and certificate as OpenSSL objects (owned by the back end), for the signer
    // and the transport; null in the base.
    virtual evp_pkey_st* ChavePrivada() { return nullptr; }
    virtual x509_st* CertificadoX509() { return nullptr; }

    void CarregarCertificadoSeNecessario();
    void GarantirDadosCertificado();
    bool CertificadoLido() const { return m_lido; }
    TDadosCertificado& DadosCertificado() { return m_dados; }
    TListaCertificados& ListaCertificados() { return m_lista; }

    QString GetCertNumeroSerie();
    QString GetCertIssuerName();
    QString GetCertCertificadora();
    QDateTime GetCertDataVenc();
    QString GetCertSubjectName();
    QString GetCertRazaoSocial();
    QString GetCertCNPJ();
    TSSLTipoCertificado GetCertTipo();

protected:
    EZvDFeException NaoSuportado(const char* operacao) const;
    TDFeSSL& m_ssl;
    TDadosCertificado m_dados;
    TListaCertificados m_lista;
    bool m_lido = false;
};

class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL& ssl) : m_ssl(ssl) {}
    virtual ~TDFeSSLHttpClass() = default;
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLHttpClass"); }
    virtual int GetHTTPResultCode() const { return 0; }
    virtual int GetInternalErrorCode() const { return 0; }
    // Whether the last exchange's request went out whole: the other side may hold it even when
    // no answer came back.
    virtual bool GetRequisicaoEnviada() const { return false; }
    virtual void ConfigurarHTTP(const QString& url, const QString& soapAction, const QString& mimeType);
    virtual QByteArray Enviar(const QByteArray& conteudoXML, const QString& url, const QString& soapAction,
                              const QString& mimeType);

protected:
    TDFeSSL& m_ssl;
};

class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL& ssl) : m_ssl(ssl) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
    TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLXmlSignClass"); }
    virtual QByteArray Assinar(const QByteArray& conteudoXML, const QString& docElement, const QString& infElement,
                               const QString& signatureNode, const QString& selectionNamespaces,
                               const QString& idSignature);
    virtual bool Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro);
    virtual bool VerificarAssinatura(const QByteArray& conteudoXML, QString& msgErro, const QString& infElement,
                                     const QString& signatureNode, const QString& selectionNamespaces);
    // The schema the texts signed next will be validated against (empty: none said): a signer may
    // validate a text while it signs it and give that answer to Validar of that very text.
    virtual void AnteciparValidacao(const QString&) {}

    // The XML with an empty Signature template as the last child of docElement (its last
    // occurrence), where the template starts given in inicioModelo. The rest of the document
    // after that element stays as it is; blanks and comments after the document element go.
    static QByteArray InserirModeloAssinatura(const QByteArray& xml, bool comCertificado,
                                              const QString& idSignature, const QString& docElement,
                                              qsizetype* inicioModelo = nullptr);
    // The signed XML without line breaks, with exactly the given certificate in X509Data (or only
    // the last one of a chain without it) and no blanks from SignatureValue to the end of KeyInfo.
    static QByteArray NormalizarXmlAssinado(const QByteArray& xmlAssinado, const QByteArray& certificado);

protected:
    TDFeSSL& m_ssl;
};

// Event run before signing; a handler that changes the text makes that text the signed result.
using TDFeSSLAntesDeAssinar = std::function<void(QByteArray& conteudoXML, const QString& docElement,
                                                 const QString& infElement, const QString& signatureNode,
                                                 const QString& selectionNamespaces, const QString& idSignature)>;

class TDFeSSL {
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    void Clear();

    // HTTPS back ends live with the transport; each registers how it is made for its value.
    using TFabricaHttp = std::function<std::unique_ptr<TDFeSSLHttpClass>(TDFeSSL&)>;
    static void RegistrarHttp(TSSLHttpLib lib, TFabricaHttp fabrica);

    QByteArray Assinar(const QByteArray& conteudoXML, const QString& docElement, const QString& infElement,
                       const QString& signatureNode = {}, const QString& selectionNamespaces = {},
                       const QString& idSignature = {});
    QByteArray Enviar(QByteArray& conteudoXML, const QString& url, const QString& soapAction,
                      const QString& mimeType = {});
    bool Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro);
    bool VerificarAssinatura(const QByteArray& conteudoXML, QString& msgErro, const QString& infElement = {},
                             const QString& signatureNode = {}, const QString& selectionNamespaces = {});

    QByteArray CalcHash(QIODevice* stream, TSSLDgst digest, TSSLHashOutput modoSaida = outHexa, bool assina = false);
    QByteArray CalcHashArquivo(const QString& nomeArquivo, TSSLDgst digest, TSSLHashOutput modoSaida = outHexa,
                               bool assina = false);
    QByteArray CalcHash(const QByteArray& binaryString, TSSLDgst digest, TSSLHashOutput modoSaida = outHexa,
                        bool assina = false);
    QByteArray CalcHash(const QStringList& stringList, TSSLDgst digest, TSSLHashOutput modoSaida = outHexa,
                        bool assina = false);

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    void LerCertificadosStore();
    QString SelecionarCertificado();
    virtual bool CarregarCertificadoPublico(const QByteArray& dadosX509Base64);
    void ValidarCNPJCertificado(const QString& cnpjDocumento);

    bool GetCertificadoLido() const;
    QDateTime GetCertDataVenc();
    QString GetCertNumeroSerie();
    QString GetCertSubjectName();
    QString GetCertIssuerName();
    QString GetCertCertificadora();
    QString GetCertCNPJ();
    QString GetCertRazaoSocial();
    TSSLTipoCertificado GetCertTipo();
    TDadosCertificado& GetDadosCertificado();
    TListaCertificados& GetListaCertificados();
    int GetHTTPResultCode() const;
    int GetInternalErrorCode() const;
    bool GetRequisicaoEnviada() const;

    TSSLCryptLib SSLCryptLib() const { return m_cryptLib; }
    void SetSSLCryptLib(TSSLCryptLib valor);
    TSSLHttpLib SSLHttpLib() const { return m_httpLib; }
    void SetSSLHttpLib(TSSLHttpLib valor);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_xmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib valor);
    TDFeSSLCryptClass& SSLCryptClass() { return *m_crypt; }
    TDFeSSLHttpClass& SSLHttpClass() { return *m_http; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *m_xmlSign; }

    const QString& ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString& valor);
    const QByteArray& DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray& valor);
    const QString& NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString& valor);
    // The password (or the token's PIN) is kept only scrambled; back ends read it when they need it.
    QByteArray GetSenha() const;
    void SetSenha(const QByteArray& valor);

    // The store: a folder of PFX files, and the PKCS#11 module of the A3 tokens (empty: none).
    QString PastaCertificados;
    QString ModuloPKCS11;
    // PEM file of the certification authorities trusted to sign documents (the ICP-Brasil
    // roots). When set, a signature verifies only when its certificate chains up to one of them;
    // when empty, only the integrity of the signature is checked.
    QString ArquivoCertificadosConfiaveis;
    // The attribute that names a signed element ("Id"; a few schemas write it "id").
    QByteArray AtributoId = "Id";

    TSSLType SSLType = LT_all;
    TSSLStoreLocation StoreLocation = slCurrentUser;
    QString StoreName = QStringLiteral("My");
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    // Milliseconds the connection may take to stand. A server that has taken it into its queue
    // (busy with another client) completes the secure handshake later: that is waited for as a
    // reply is (TempoResposta), never less than this.
    int TimeOut = 5000;
    // Milliseconds the other side may keep silent once the connection stands (the handshake, the
    // reply's wait): the Windows transports' own receive time-out. 0: no limit.
    int TempoResposta = 30000;
    // While a request has gone whole and no byte of its reply has come: when it went (ms since
    // the epoch); 0 otherwise. Written by the transport on the thread that sends, read by a
    // window that shows the wait's countdown.
    std::atomic<qint64> EsperaRespostaDesde{0};
    QString NameSpaceURI;
    bool UseCertificateHTTP = true;
    TDFeSSLAntesDeAssinar AntesDeAssinar;

private:
    void DescarregarSeLido();

    TSSLCryptLib m_cryptLib = cryNone;
    TSSLHttpLib m_httpLib = httpNone;
    TSSLXmlSignLib m_xmlSignLib = xsNone;
    std::unique_ptr<TDFeSSLCryptClass> m_crypt;
    std::unique_ptr<TDFeSSLHttpClass> m_http;
    std::unique_ptr<TDFeSSLXmlSignClass> m_xmlSign;
    QString m_arquivoPFX;
    QByteArray m_dadosPFX;
    QString m_numeroSerie;
    QByteArray m_senhaEmbaralhada;
    QByteArray m_chaveSenha;
};
