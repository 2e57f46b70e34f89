/*
 * Sends a request over HTTPS with libcurl and lets OpenSSL handle the PKCS#12 certificate.
 * TDFeSSLEnvio holds the settings, loads the certificate when it is needed and copies everything
 * into its TDFeHttpOpenSSL before a send. That class sets up a fresh curl handle, and curl calls
 * back into ajustaContexto to put the extra roots, certificate, key and chain into the TLS context
 * before the handshake. TCertificadoPFX owns the OpenSSL objects, which must stay loaded until the
 * transfer ends. Failures surface as EZvDFeException, after curl's resources have been released.
 */
#include "fiscal/core/ssl/Transporte.h"

#include "fiscal/core/RotinasAuxiliares.h"
#include "shell/Utf8.h"

#include <QFile>
#include <QTimeZone>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstring>

#include <mutex>

namespace {

// Older PFX files are encrypted with RC2 or 3DES, which OpenSSL 3 keeps in its legacy provider.
void carregaProvedoresLegados()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so
        // default has to be named along with legacy or the ordinary algorithms would be lost.
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

size_t recebe(char* dados, size_t tamanho, size_t n, void* destino)
{
    // curl may deliver the body in several pieces, hence the append. Returning a count other than
    // the bytes received would make curl abort the transfer.
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

// The extra roots (the ICP-Brasil chain the authorities' servers use) join the system's roots
// that curl has already put in the store: neither replaces the other.
bool carregaRaizesExtras(SSL_CTX* ctx, const QByteArray& arquivo)
{
    if (arquivo.isEmpty() || X509_STORE_load_file(SSL_CTX_get_cert_store(ctx), arquivo.constData()) == 1)
        return true;
    // A failed load leaves entries in the thread's OpenSSL error queue, which later TLS calls on
    // the same thread could mistake for their own.
    ERR_clear_error();
    return false;
}

// Context callback for handles that need the extra roots but no client certificate; dados is the
// QByteArray with the file path given to ConfiguraRaizesExtras. A code other than CURLE_OK makes
// the transfer fail.
CURLcode soRaizesExtras(CURL*, void* ctxSsl, void* dados)
{
    return carregaRaizesExtras(static_cast<SSL_CTX*>(ctxSsl), *static_cast<const QByteArray*>(dados))
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

// What the TLS set-up of one exchange needs beyond curl's own settings.
struct TContextoTls {
    const TCertificadoPFX* certificado = nullptr; // none: no client certificate
    QByteArray arquivoCA;                          // extra trusted roots; empty: none
};

// curl runs this once its own TLS options are applied, so the roots and the certificate add to
// that set-up. dados is the TContextoTls on the stack of Enviar.
CURLcode ajustaContexto(CURL*, void* ctxSsl, void* dados)
{
    auto* ctx = static_cast<SSL_CTX*>(ctxSsl);
    const auto* tls = static_cast<const TContextoTls*>(dados);
    if (!carregaRaizesExtras(ctx, tls->arquivoCA))
        return CURLE_SSL_CACERT_BADFILE;
    const TCertificadoPFX* cert = tls->certificado;
    if (!cert)
        return CURLE_OK;
    // OpenSSL takes its own references to the certificate and key, so TCertificadoPFX still owns
    // its pointers. The last call confirms that the two belong together.
    if (SSL_CTX_use_certificate(ctx, static_cast<X509*>(cert->Certificado())) != 1
        || SSL_CTX_use_PrivateKey(ctx, static_cast<EVP_PKEY*>(cert->Chave())) != 1
        || SSL_CTX_check_private_key(ctx) != 1)
        return CURLE_SSL_CERTPROBLEM;
    if (auto* cadeia = static_cast<STACK_OF(X509)*>(cert->Cadeia())) {
        for (int i = 0; i < sk_X509_num(cadeia); ++i) {
            X509* c = sk_X509_value(cadeia, i);
            // SSL_CTX_add_extra_chain_cert takes over the caller's reference instead of adding
            // one. Without this extra reference both the context and TCertificadoPFX would free
            // the same certificate; when the call fails, the reference is still ours to release.
            X509_up_ref(c);
            if (SSL_CTX_add_extra_chain_cert(ctx, c) != 1) {
                X509_free(c);
                return CURLE_SSL_CERTPROBLEM;
            }
        }
    }
    return CURLE_OK;
}

QDateTime paraDataHora(const ASN1_TIME* t)
{
    struct tm tm {};
    // The null test matters because ASN1_TIME_to_tm fills in the current time for a null pointer,
    // which would pass for a real expiry date.
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    // struct tm counts years from 1900 and months from zero: March 2030 arrives as 130 and 2.
    const QDateTime utc(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                        QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
    return utc.toLocalTime();
}

} // namespace

// A curl handle has one context callback and one data pointer, so this replaces any set before.
// Enviar installs ajustaContexto instead, which loads the same roots itself.
void ConfiguraRaizesExtras(void* curl, const QByteArray* arquivoCA)
{
    curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_SSL_CTX_FUNCTION, &soRaizesExtras);
    curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_SSL_CTX_DATA, const_cast<QByteArray*>(arquivoCA));
}

void IniciaCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

TCertificadoPFX::~TCertificadoPFX() { limpa(); }

void TCertificadoPFX::limpa()
{
    // These free functions accept null, so limpa also works on an object that was never loaded.
    // Resetting the pointers lets Carregar and the destructor call it repeatedly without a double
    // free.
    X509_free(static_cast<X509*>(m_cert));
    EVP_PKEY_free(static_cast<EVP_PKEY*>(m_chave));
    sk_X509_pop_free(static_cast<STACK_OF(X509)*>(m_cadeia), X509_free);
    m_cert = m_chave = m_cadeia = nullptr;
}

void TCertificadoPFX::Carregar(const QByteArray& dadosPFX, const QByteArray& senha)
{
    // The previous certificate goes first, so a load that throws leaves the object empty and
    // Carregado() false.
    limpa();
    carregaProvedoresLegados();
    // The BIO reads dadosPFX in place, without a copy, and is released as soon as decoding ends.
    BIO* b = BIO_new_mem_buf(dadosPFX.constData(), int(dadosPFX.size()));
    PKCS12* p12 = d2i_PKCS12_bio(b, nullptr);
    BIO_free(b);
    if (!p12) {
        ERR_clear_error();
        throw EZvDFeException(s("Erro ao ler o certificado: o conteúdo não é um arquivo PFX"));
    }
    X509* cert = nullptr;
    EVP_PKEY* chave = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const QByteArray senhaZ = senha; // PKCS12_parse wants a terminated text
    const int ok = PKCS12_parse(p12, senhaZ.constData(), &chave, &cert, &cadeia);
    PKCS12_free(p12);
    ERR_clear_error();
    // A PKCS#12 file can parse correctly and still lack a certificate or key. Whatever was
    // produced is freed here, since the members take ownership only after this check.
    if (ok != 1 || !cert || !chave) {
        X509_free(cert);
        EVP_PKEY_free(chave);
        sk_X509_pop_free(cadeia, X509_free);
        throw EZvDFeException(s("Erro ao ler o certificado: senha inválida ou arquivo PFX danificado"));
    }
    m_cert = cert;
    m_chave = chave;
    m_cadeia = cadeia;
}

QDateTime TCertificadoPFX::DataVenc() const
{
    return m_cert ? paraDataHora(X509_get0_notAfter(static_cast<X509*>(m_cert))) : QDateTime();
}

QString TCertificadoPFX::SubjectName() const
{
    if (!m_cert)
        return {};
    char buf[512];
    // The name comes in the one-line form /C=BR/CN=NAME and is cut to fit the buffer, terminator
    // included.
    X509_NAME_oneline(X509_get_subject_name(static_cast<X509*>(m_cert)), buf, sizeof buf);
    return QString::fromUtf8(buf);
}

QString TCertificadoPFX::CNPJ() const
{
    if (!m_cert)
        return {};
    X509* x = static_cast<X509*>(m_cert);
    QString cnpj;
    // ICP-Brasil puts the company's CNPJ in an otherName of the alternative names.
    auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x, NID_subject_alt_name, nullptr, nullptr));
    // nomes is null when the certificate has no alternative names, and the search stops at the
    // first entry that yields digits.
    for (int i = 0; nomes && i < sk_GENERAL_NAME_num(nomes) && cnpj.isEmpty(); ++i) {
        const GENERAL_NAME* n = sk_GENERAL_NAME_value(nomes, i);
        if (n->type != GEN_OTHERNAME)
            continue;
        char oid[80] = {};
        OBJ_obj2txt(oid, sizeof oid, n->d.otherName->type_id, 1);
        const ASN1_TYPE* v = n->d.otherName->value;
        // The final 1 passed to OBJ_obj2txt asks for the dotted number, so the comparison does not
        // depend on registered names. Null, object and boolean values hold no string in the union
        // and must be skipped before it is read.
        if (std::strcmp(oid, "2.16.76.1.3.3") != 0 || !v || v->type == V_ASN1_NULL || v->type == V_ASN1_OBJECT
            || v->type == V_ASN1_BOOLEAN || !v->value.asn1_string)
            continue;
        const ASN1_STRING* s = v->value.asn1_string;
        // The explicit length is needed because ASN.1 string data need not be zero-terminated.
        cnpj = zvAuxiliar::SomenteDigitos(QString::fromLatin1(
            reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s)));
    }
    GENERAL_NAMES_free(nomes);
    if (!cnpj.isEmpty())
        return cnpj;
    // Else the common name's form "COMPANY NAME:CNPJ".
    char cn[512] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_commonName, cn, sizeof cn) <= 0)
        return {};
    const QByteArray nome(cn);
    // The last colon counts, as the name may contain others: "A:B:12.3" gives "123". Without a
    // colon the result is empty.
    const qsizetype p = nome.lastIndexOf(':');
    return p < 0 ? QString() : zvAuxiliar::SomenteDigitos(QString::fromUtf8(nome.mid(p + 1)));
}

QString TDFeHttpOpenSSL::NomeSSLType(TSSLType tipo)
{
    switch (tipo) {
    case LT_all: return QStringLiteral("LT_all");
    case LT_SSLv2: return QStringLiteral("LT_SSLv2");
    case LT_SSLv3: return QStringLiteral("LT_SSLv3");
    case LT_TLSv1: return QStringLiteral("LT_TLSv1");
    case LT_TLSv1_1: return QStringLiteral("LT_TLSv1_1");
    case LT_TLSv1_2: return QStringLiteral("LT_TLSv1_2");
    case LT_SSHv2: return QStringLiteral("LT_SSHv2");
    }
    return {};
}

void TDFeHttpOpenSSL::VerificarVersaoTLS(TSSLType tipo)
{
    // SSL 2 and 3 and TLS 1.0 and 1.1 are broken or withdrawn; "all" means TLS 1.2 and later.
    if (tipo == LT_all || tipo == LT_TLSv1_2)
        return;
    throw EZvDFeException(QStringLiteral("%1, %2 %3")
                              .arg(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)), s("não suporta"),
                                   NomeSSLType(tipo)));
}

QByteArray TDFeHttpOpenSSL::Enviar(const QByteArray& conteudoXML, const QString& url, const QString& soapAction,
                                   const QString& mimeType)
{
    // Clearing both codes first keeps those of an earlier send from being read as this one's when
    // the TLS check throws.
    m_httpResultCode = 0;
    m_internalErrorCode = 0;
    VerificarVersaoTLS(SSLType);
    IniciaCurl();

    CURL* c = curl_easy_init();
    if (!c)
        throw EZvDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2").arg(int(CURLE_FAILED_INIT)).arg(0));
    // curl keeps pointers to the reply buffer, the error buffer, tls and the request body without
    // copying them, so all must outlive curl_easy_perform.
    QByteArray resposta;
    char erroCurl[CURL_ERROR_SIZE] = {};
    const QByteArray urlB = url.toUtf8();
    TContextoTls tls;
    tls.arquivoCA = QFile::encodeName(ArquivoCA);
    if (UseCertificateHTTP && Certificado && Certificado->Carregado())
        tls.certificado = Certificado; // the key goes to the TLS layer from memory, never to a file
    QByteArray proxy = ProxyHost.trimmed().toUtf8();
    // A blank port or "0" leaves the host alone, and curl then picks its default proxy port; host
    // "proxy" with port "8080" becomes "proxy:8080".
    if (!proxy.isEmpty() && !ProxyPort.trimmed().isEmpty() && ProxyPort.trimmed() != QLatin1String("0"))
        proxy += ':' + ProxyPort.trimmed().toUtf8();
    const QByteArray proxyUser = ProxyUser.toUtf8(), proxyPass = ProxyPass.toUtf8();

    curl_slist* cab = nullptr;
    cab = curl_slist_append(cab, ("Content-Type: " + mimeType.toUtf8()).constData());
    if (!soapAction.isEmpty())
        cab = curl_slist_append(cab, ("SOAPAction: \"" + soapAction.toUtf8() + "\"").constData());
    cab = curl_slist_append(cab, "Expect:"); // the services do not all answer 100-continue
    // A header name with nothing after the colon tells curl to drop the header it would add
    // itself.
    cab = curl_slist_append(cab, "Accept:");

    curl_easy_setopt(c, CURLOPT_URL, urlB.constData());
    // Keeps curl from using signals for timeouts, which is unsuitable in a multithreaded program.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, conteudoXML.constData());
    // The explicit size spares curl from measuring the body up to its first zero byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(conteudoXML.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cab);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // A redirect is not followed: a 302 comes back as the status and fails the range check below.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroCurl);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // This sets the lowest version; TLS 1.3 can still be negotiated.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (TimeOut > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(TimeOut));
        // The second limit covers the whole exchange, connecting included, so 5000 does not add up
        // to ten seconds.
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(TimeOut));
    }
    // With no proxy configured the option stays unset, and curl may still take one from its
    // environment variables.
    if (!proxy.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        if (!ProxyUser.trimmed().isEmpty() && !ProxyPass.trimmed().isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPass.constData());
        }
    }
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &ajustaContexto);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &tls);
    curl_easy_setopt(c, CURLOPT_SSL_SESSIONID_CACHE, 0L);

    const CURLcode r = curl_easy_perform(c);
    // Stays zero when no HTTP response arrived, as after a failed connection.
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // curl does not copy the header list, so it is freed only after the transfer. Both releases
    // come before the throw below, which would otherwise leak them.
    curl_slist_free_all(cab);
    curl_easy_cleanup(c);

    m_internalErrorCode = int(r);
    m_httpResultCode = int(status);
    // The two codes tell failures apart: a timeout before any reply gives 28 and 0, while a
    // completed exchange with a server error gives 0 and 500. The reply body is not passed on in
    // either case.
    if (r != CURLE_OK || status < 200 || status > 202) {
        QString texto = QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2").arg(m_internalErrorCode).arg(m_httpResultCode);
        if (r != CURLE_OK)
            texto += QStringLiteral("\r\n") + QString::fromUtf8(*erroCurl ? erroCurl : curl_easy_strerror(r));
        throw EZvDFeException(texto);
    }
    return resposta;
}

void TDFeSSLEnvio::SetArquivoPFX(const QString& v)
{
    if (v == m_arquivoPFX)
        return;
    m_arquivoPFX = v;
    m_dadosPFX.clear(); // the bytes of an earlier certificate are never reused for another one
    DescarregarCertificado();
}

void TDFeSSLEnvio::SetDadosPFX(const QByteArray& v)
{
    if (v == m_dadosPFX)
        return;
    // The file path is kept, but non-empty bytes take precedence over it when loading. Set the
    // bytes after the path or serial number, because changing either of those clears them.
    m_dadosPFX = v;
    DescarregarCertificado();
}

void TDFeSSLEnvio::SetNumeroSerie(const QString& v)
{
    if (v == m_numeroSerie)
        return;
    m_numeroSerie = v;
    m_dadosPFX.clear();
    DescarregarCertificado();
}

void TDFeSSLEnvio::SetSenha(const QByteArray& v)
{
    if (v == m_senha)
        return;
    m_senha = v;
    DescarregarCertificado();
}

void TDFeSSLEnvio::CarregarCertificado()
{
    // Unloading first means that a failed reload leaves no certificate, not the old one.
    DescarregarCertificado();
    QByteArray dados = m_dadosPFX;
    if (dados.isEmpty() && !m_arquivoPFX.isEmpty()) {
        QFile f(m_arquivoPFX);
        if (!f.open(QIODevice::ReadOnly))
            throw EZvDFeException(s("Arquivo do certificado não encontrado: ") + m_arquivoPFX);
        // The file's bytes stay local and are not kept in m_dadosPFX, so the next load reads the
        // file again.
        dados = f.readAll();
    }
    if (dados.isEmpty())
        throw EZvDFeException(s("Certificado não informado. Informe o arquivo PFX ou os dados do certificado."));
    auto c = std::make_unique<TCertificadoPFX>();
    c->Carregar(dados, m_senha);
    // Ownership moves here only once Carregar has succeeded; if it throws, m_cert stays null.
    m_cert = std::move(c);
}

void TDFeSSLEnvio::CarregarCertificadoSeNecessario()
{
    // On return m_cert is loaded, otherwise an exception has been thrown. The Cert getters rely on
    // this when they dereference it.
    if (!CertificadoLido())
        CarregarCertificado();
}

QDateTime TDFeSSLEnvio::CertDataVenc()
{
    CarregarCertificadoSeNecessario();
    return m_cert->DataVenc();
}

QString TDFeSSLEnvio::CertCNPJ()
{
    CarregarCertificadoSeNecessario();
    return m_cert->CNPJ();
}

QString TDFeSSLEnvio::CertSubjectName()
{
    CarregarCertificadoSeNecessario();
    return m_cert->SubjectName();
}

QByteArray TDFeSSLEnvio::Enviar(const QByteArray& conteudoXML, const QString& url, const QString& soapAction,
                                const QString& mimeType)
{
    // The Windows transports are not built here: every chosen HTTP back end goes over the one
    // OpenSSL transport, which does what they promise (client certificate, status check).
    if (SSLHttpLib == httpNone)
        throw EZvDFeException(s("Método \"Enviar\" não implementado em: TDFeSSLHttpClass"));
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario(); // a certificate problem surfaces before any connection
    // The pointer is borrowed and may be null when no client certificate is used. It is refreshed
    // for each send because unloading or reloading replaces the object.
    m_http.Certificado = m_cert.get();
    m_http.UseCertificateHTTP = UseCertificateHTTP;
    m_http.ArquivoCA = ArquivoCA;
    m_http.TimeOut = TimeOut;
    m_http.ProxyHost = ProxyHost;
    m_http.ProxyPort = ProxyPort;
    m_http.ProxyUser = ProxyUser;
    m_http.ProxyPass = ProxyPass;
    m_http.SSLType = SSLType;
    return m_http.Enviar(conteudoXML, url, soapAction,
                         mimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : mimeType);
}
