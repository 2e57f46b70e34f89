#include "dfe/ssl/OpenSSLCert.h"

#include "dfe/core/Rotinas.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <libp11.h>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <mutex>
#include <vector>

namespace {

// The PFX files this process has opened: a file met again with the same password gives its
// certificate and key at once, without the slow key derivation of the file's protection again
// (each new module, each window, opens the shop's certificate anew). Found by a digest of the
// password and the bytes together, so neither is kept; a few files at most.
class TPFXAbertos {
public:
    static QByteArray Chave(const QByteArray& senha, const QByteArray& pfx)
    {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        const bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1
                        && EVP_DigestUpdate(ctx, senha.constData(), static_cast<size_t>(senha.size())) == 1
                        && EVP_DigestUpdate(ctx, "\0", 1) == 1
                        && EVP_DigestUpdate(ctx, pfx.constData(), static_cast<size_t>(pfx.size())) == 1
                        && EVP_DigestFinal_ex(ctx, md, &n) == 1;
        EVP_MD_CTX_free(ctx);
        return ok ? QByteArray(reinterpret_cast<const char*>(md), static_cast<qsizetype>(n)) : QByteArray();
    }
    // Both with a reference of the caller's own; false when the file was not opened before.
    bool Busca(const QByteArray& chave, EVP_PKEY*& pkey, X509*& cert)
    {
        std::lock_guard<std::mutex> l(m_trava);
        for (const TAberto& a : m_abertos)
            if (!chave.isEmpty() && a.chave == chave) {
                EVP_PKEY_up_ref(a.pkey);
                X509_up_ref(a.cert);
                pkey = a.pkey;
                cert = a.cert;
                return true;
            }
        return false;
    }
    void Guarda(const QByteArray& chave, EVP_PKEY* pkey, X509* cert)
    {
        if (chave.isEmpty())
            return;
        std::lock_guard<std::mutex> l(m_trava);
        if (m_abertos.size() >= 8) {
            EVP_PKEY_free(m_abertos.front().pkey);
            X509_free(m_abertos.front().cert);
            m_abertos.erase(m_abertos.begin());
        }
        EVP_PKEY_up_ref(pkey);
        X509_up_ref(cert);
        m_abertos.push_back({chave, pkey, cert});
    }

private:
    struct TAberto {
        QByteArray chave;
        EVP_PKEY* pkey;
        X509* cert;
    };
    std::mutex m_trava;
    std::vector<TAberto> m_abertos;
};

TPFXAbertos& pfxAbertos()
{
    static TPFXAbertos* const a = new TPFXAbertos; // for the process's whole life
    return *a;
}

QByteArray LerBIO(BIO* bio)
{
    QByteArray r;
    char buf[1024];
    for (;;) {
        const int n = BIO_read(bio, buf, sizeof buf);
        if (n <= 0)
            break;
        r.append(buf, n);
    }
    return r;
}

QString NomeX509(X509_NAME* nome)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // Comma and blank between the parts, "CN=" without blanks; strings as UTF-8.
    X509_NAME_print_ex(bio, nome, 0, XN_FLAG_SEP_CPLUS_SPC | ASN1_STRFLGS_UTF8_CONVERT);
    const QByteArray r = LerBIO(bio);
    BIO_free_all(bio);
    return QString::fromUtf8(r);
}

// The value that follows the byte pattern in the first extension holding it (an otherName of the
// ICP-Brasil profile: the last bytes of its OID and the [0] tag).
QByteArray ValorOutroNomeX509(X509* cert, const QByteArray& padrao)
{
    for (int i = 0; i < X509_get_ext_count(cert); ++i) {
        X509_EXTENSION* ext = X509_get_ext(cert, i);
        ASN1_OCTET_STRING* dados = X509_EXTENSION_get_data(ext);
        const QByteArray bruto(reinterpret_cast<const char*>(ASN1_STRING_get0_data(dados)), ASN1_STRING_length(dados));
        const int p = bruto.indexOf(padrao);
        if (p < 0)
            continue;
        const int ini = p + padrao.size();
        if (ini >= bruto.size())
            return {};
        const int len = static_cast<unsigned char>(bruto[ini]);
        QByteArray valor = bruto.mid(ini + 1, len);
        // The profile asks for an octet string; some authorities write a text string instead
        // (printable, UTF-8, IA5): its tag and length are not part of the value either.
        const char tag = valor.isEmpty() ? 0 : valor[0];
        if (valor.size() > 1 && (tag == 0x04 || tag == 0x0C || tag == 0x13 || tag == 0x16)) {
            const int l2 = static_cast<unsigned char>(valor[1]);
            valor = valor.mid(2, l2);
        }
        return valor;
    }
    return {};
}

QString CNPJDoX509(X509* cert)
{
    const QByteArray cnpj = ValorOutroNomeX509(cert, QByteArray("\x01\x03\x03\xA0", 4));
    if (!cnpj.isEmpty())
        return QString::fromLatin1(cnpj.left(14));
    const QByteArray cpf = ValorOutroNomeX509(cert, QByteArray("\x01\x03\x01\xA0", 4));
    if (!cpf.isEmpty())
        return QString::fromLatin1(cpf.mid(8, 11));
    return {};
}

const char* NomeDigest(TSSLDgst d)
{
    switch (d) {
    case dgstMD2: return "md2";
    case dgstMD4: return "md4";
    case dgstMD5: return "md5";
    case dgstRMD160: return "rmd160";
    case dgstSHA: return "sha";
    case dgstSHA1: return "sha1";
    case dgstSHA256: return "sha256";
    case dgstSHA512: return "sha512";
    }
    return "";
}

// Each algorithm fetched once and kept for the program's life: a fetch searches the loaded
// providers every time. Only a found one is kept, so a later call still sees providers loaded since.
const EVP_MD* DigestBuscado(TSSLDgst d)
{
    static std::mutex trava;
    static EVP_MD* buscados[dgstSHA512 + 1] = {};
    if (d < dgstMD2 || d > dgstSHA512)
        return nullptr;
    std::lock_guard<std::mutex> t(trava);
    EVP_MD*& md = buscados[d];
    if (!md)
        md = EVP_MD_fetch(nullptr, NomeDigest(d), nullptr);
    return md;
}

// A reader with a token that was never initialised (a blank card, the spare slot of some modules)
// holds nothing; asking it for objects would never return.
bool TokenPronto(const PKCS11_SLOT* slot)
{
    return slot->token && slot->token->initialized;
}

// The token's answer to a refused PIN, from the PKCS#11 code libp11 left on the error queue.
QString ErroDoPIN()
{
    constexpr unsigned long kPinIncorreto = 0xA0; // CKR_PIN_INCORRECT
    constexpr unsigned long kPinBloqueado = 0xA4; // CKR_PIN_LOCKED
    const unsigned long e = ERR_peek_last_error();
    const unsigned long codigo =
        e && ERR_GET_LIB(e) == ERR_get_CKR_code() ? static_cast<unsigned long>(ERR_GET_REASON(e)) : 0;
    ERR_clear_error();
    if (codigo == kPinIncorreto)
        return s("O cartão não pode ser acessado porque o PIN errado foi apresentado.");
    if (codigo == kPinBloqueado)
        return s("O cartão não pode ser acessado porque o número máximo de tentativas de entrada de PIN foi atingido");
    return s("Falha ao Definir PIN do Certificado. Erro: ") + QString::number(codigo, 16).toUpper();
}

QString SerieX509(X509* cert)
{
    const ASN1_INTEGER* serie = X509_get0_serialNumber(cert);
    const QByteArray bytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serie)), ASN1_STRING_length(serie));
    return ZvUtil::TextToHex(bytes);
}
} // namespace

void TDFeOpenSSL::GarantirProvedores()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        // With the legacy one loaded the default is no longer implicit: load both.
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
        ERR_clear_error();
    });
}

TAberturaPFX AberturaPFX(const QByteArray& dadosPFX, const QByteArray& senha)
{
    TDFeOpenSSL::GarantirProvedores();
    BIO* bio = BIO_new_mem_buf(dadosPFX.constData(), static_cast<int>(dadosPFX.size()));
    PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
    BIO_free_all(bio);
    if (!p12) {
        ERR_clear_error();
        return TAberturaPFX::NaoEPFX;
    }
    // An empty password may be stored as none at all: both are tried, as the parser does.
    const auto confere = [p12](const char* s, int n) { return PKCS12_verify_mac(p12, s, n) == 1; };
    const bool bMac = PKCS12_mac_present(p12) == 1;
    if (bMac && !confere(senha.constData(), int(senha.size())) && !(senha.isEmpty() && confere(nullptr, 0))) {
        PKCS12_free(p12);
        ERR_clear_error();
        return TAberturaPFX::SenhaErrada;
    }
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    const int ok = PKCS12_parse(p12, senha.constData(), &chave, &cert, nullptr);
    PKCS12_free(p12);
    ERR_clear_error();
    const bool bAbre = ok == 1 && cert;
    EVP_PKEY_free(chave);
    X509_free(cert);
    if (bAbre)
        return TAberturaPFX::Abre;
    // Without the integrity check only the contents tell a wrong password.
    return bMac ? TAberturaPFX::NaoEPFX : TAberturaPFX::SenhaErrada;
}

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL& ssl) : TDFeSSLCryptClass(ssl)
{
    GarantirProvedores();
}

TDFeOpenSSL::~TDFeOpenSSL()
{
    LiberarChavePrivada();
    LiberarCertificado();
}

void TDFeOpenSSL::LiberarChavePrivada()
{
    if (m_chave)
        EVP_PKEY_free(m_chave);
    m_chave = nullptr;
}

void TDFeOpenSSL::LiberarCertificado()
{
    if (m_certificado)
        X509_free(m_certificado);
    m_certificado = nullptr;
}

void TDFeOpenSSL::CarregarCertificado()
{
    DescarregarCertificado();
    if (m_ssl.ArquivoPFX().isEmpty() && m_ssl.DadosPFX().isEmpty()) {
        if (m_ssl.NumeroSerie().isEmpty())
            throw EZvDFeException(s("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""));
        throw EZvDFeException(s("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\n"
                                "Utilize \"ArquivoPFX\" ou \"DadosPFX\""));
    }
    const bool arquivo = !m_ssl.ArquivoPFX().isEmpty() && QFileInfo::exists(m_ssl.ArquivoPFX());
    if (!arquivo && m_ssl.DadosPFX().isEmpty())
        throw EZvDFeException(QStringLiteral("Arquivo: ") + m_ssl.ArquivoPFX() + s(" não encontrado, e DadosPFX não informado"));
    if (arquivo) {
        QFile f(m_ssl.ArquivoPFX());
        if (!f.open(QIODevice::ReadOnly))
            throw EZvDFeException(s("Erro ao Carregar Certificado"));
        m_ssl.SetDadosPFX(f.readAll());
    }
    if (m_ssl.DadosPFX().isEmpty())
        throw EZvDFeException(s("Erro ao Carregar Certificado"));
    if (!LerPFX(m_ssl.DadosPFX()))
        throw EZvDFeException(s("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada"));
    TDFeSSLCryptClass::CarregarCertificado();
}

bool TDFeOpenSSL::LerPFX(const QByteArray& dadosPFX)
{
    LiberarChavePrivada();
    QByteArray senha = m_ssl.GetSenha();
    const QByteArray aberto = TPFXAbertos::Chave(senha, dadosPFX);
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    if (pfxAbertos().Busca(aberto, chave, cert)) {
        OPENSSL_cleanse(senha.data(), static_cast<size_t>(senha.size()));
        LiberarCertificado();
        m_chave = chave;
        m_certificado = cert;
        PreencherDados(cert);
        return true;
    }
    BIO* bio = BIO_new_mem_buf(dadosPFX.constData(), static_cast<int>(dadosPFX.size()));
    PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
    BIO_free_all(bio);
    if (!p12) {
        OPENSSL_cleanse(senha.data(), static_cast<size_t>(senha.size()));
        ERR_clear_error();
        return false;
    }
    LiberarCertificado();
    STACK_OF(X509)* extras = nullptr;
    const int ok = PKCS12_parse(p12, senha.constData(), &chave, &cert, &extras);
    OPENSSL_cleanse(senha.data(), static_cast<size_t>(senha.size()));
    PKCS12_free(p12);
    if (extras)
        sk_X509_pop_free(extras, X509_free);
    ERR_clear_error();
    if (ok != 1 || !cert) {
        EVP_PKEY_free(chave);
        X509_free(cert);
        return false;
    }
    // A certificate without its key is not kept: the next reading must find out as this one did.
    if (chave)
        pfxAbertos().Guarda(aberto, chave, cert);
    m_chave = chave;
    m_certificado = cert;
    PreencherDados(cert);
    return true;
}

void TDFeOpenSSL::PreencherDados(x509_st* certificado)
{
    m_dados.Clear();
    m_dados.NumeroSerie = SerieX509(certificado);
    m_dados.SetSubjectName(NomeX509(X509_get_subject_name(certificado)));
    if (m_dados.CNPJ().isEmpty())
        m_dados.SetCNPJ(CNPJDoX509(certificado));
    // notAfter read by OpenSSL (a two-digit year by the X.509 rule), in UTC.
    struct tm t {};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(certificado), &t) == 1)
        m_dados.DataVenc = QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                                     QTime(t.tm_hour, t.tm_min, t.tm_sec), Qt::UTC);
    m_dados.SetIssuerName(NomeX509(X509_get_issuer_name(certificado)));
    BIO* bio = BIO_new(BIO_s_mem());
    i2d_X509_bio(bio, certificado);
    m_dados.DERBase64 = LerBIO(bio).toBase64();
    BIO_free_all(bio);
}

void TDFeOpenSSL::DescarregarCertificado()
{
    LiberarChavePrivada();
    LiberarCertificado();
    TDFeSSLCryptClass::DescarregarCertificado();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(const QByteArray& dadosX509Base64)
{
    DescarregarCertificado();
    const QByteArray der = QByteArray::fromBase64(dadosX509Base64);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert) {
        ERR_clear_error();
        return false;
    }
    PreencherDados(cert);
    m_certificado = cert;
    return true;
}

QByteArray TDFeOpenSSL::CalcHash(QIODevice& dados, TSSLDgst digest, bool assina)
{
    if (assina && !m_chave)
        CarregarCertificado();
    const char* nome = NomeDigest(digest);
    const EVP_MD* md = DigestBuscado(digest);
    if (!md) {
        ERR_clear_error();
        throw EZvDFeException(s("Algoritmo de resumo \"%1\" não disponível nesta biblioteca OpenSSL").arg(QLatin1String(nome)));
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const bool iniciou = assina ? EVP_DigestSignInit(ctx, nullptr, md, nullptr, m_chave) == 1
                                : EVP_DigestInit_ex(ctx, md, nullptr) == 1;
    if (!iniciou) {
        EVP_MD_CTX_free(ctx);
        ERR_clear_error();
        throw EZvDFeException(s("Falha ao iniciar o resumo \"%1\"").arg(QLatin1String(nome)));
    }
    dados.seek(0);
    qint64 lidos = 0;
    const qint64 tamanho = dados.size();
    while (lidos < tamanho) {
        const QByteArray bloco = dados.read(32768);
        if (bloco.isEmpty())
            break;
        lidos += bloco.size();
        if (assina)
            EVP_DigestSignUpdate(ctx, bloco.constData(), static_cast<size_t>(bloco.size()));
        else
            EVP_DigestUpdate(ctx, bloco.constData(), static_cast<size_t>(bloco.size()));
    }
    QByteArray r;
    bool ok = false;
    if (assina) {
        size_t n = 0;
        if (EVP_DigestSignFinal(ctx, nullptr, &n) == 1) {
            r.resize(static_cast<qsizetype>(n));
            ok = EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(r.data()), &n) == 1;
            r.resize(static_cast<qsizetype>(n));
        }
    } else {
        unsigned int n = 0;
        r.resize(EVP_MAX_MD_SIZE);
        ok = EVP_DigestFinal_ex(ctx, reinterpret_cast<unsigned char*>(r.data()), &n) == 1;
        r.resize(static_cast<qsizetype>(n));
    }
    EVP_MD_CTX_free(ctx);
    if (!ok) {
        ERR_clear_error();
        throw EZvDFeException(s("Falha ao calcular o resumo \"%1\"").arg(QLatin1String(nome)));
    }
    return r;
}

// ---- the store ----

TDFeArmazemCertificados::TDFeArmazemCertificados(TDFeSSL& ssl) : TDFeOpenSSL(ssl) {}

TDFeArmazemCertificados::~TDFeArmazemCertificados()
{
    LiberarChavePrivada();
    LiberarCertificado();
    FecharModulo();
}

QByteArray TDFeArmazemCertificados::GetCertPFXData() const
{
    return m_pfxArmazem.isEmpty() ? m_ssl.DadosPFX() : m_pfxArmazem;
}

void TDFeArmazemCertificados::DescarregarCertificado()
{
    TDFeOpenSSL::DescarregarCertificado();
    OPENSSL_cleanse(m_pfxArmazem.data(), static_cast<size_t>(m_pfxArmazem.size()));
    m_pfxArmazem.clear();
    FecharModulo();
}

void TDFeArmazemCertificados::AbrirModulo()
{
    if (m_ctx)
        return;
    m_ctx = PKCS11_CTX_new();
    if (PKCS11_CTX_load(m_ctx, m_ssl.ModuloPKCS11.toLocal8Bit().constData()) != 0) {
        PKCS11_CTX_free(m_ctx);
        m_ctx = nullptr;
        ERR_clear_error();
        throw EZvDFeException(s("Falha ao carregar o módulo PKCS#11: ") + m_ssl.ModuloPKCS11);
    }
    PKCS11_SLOT* leitoras = nullptr;
    if (PKCS11_enumerate_slots(m_ctx, &leitoras, &m_nSlots) != 0) {
        FecharModulo();
        throw EZvDFeException(s("Falha ao listar as leitoras do módulo PKCS#11"));
    }
    m_slots = leitoras;
}

void TDFeArmazemCertificados::FecharModulo()
{
    if (!m_ctx)
        return;
    if (m_slots)
        PKCS11_release_all_slots(m_ctx, static_cast<PKCS11_SLOT*>(m_slots), m_nSlots);
    m_slots = nullptr;
    m_nSlots = 0;
    PKCS11_CTX_unload(m_ctx);
    PKCS11_CTX_free(m_ctx);
    m_ctx = nullptr;
}

void TDFeArmazemCertificados::LerCertificadosStore()
{
    m_lista.Clear();
    if (!m_ssl.PastaCertificados.isEmpty()) {
        const QDir pasta(m_ssl.PastaCertificados);
        const QStringList arquivos = pasta.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
        TDFeOpenSSL leitor(m_ssl);
        for (const QString& nome : arquivos) {
            QFile f(pasta.filePath(nome));
            if (!f.open(QIODevice::ReadOnly) || !leitor.LerPFX(f.readAll()))
                continue; // another password, or not a PFX: not offered
            auto d = std::make_unique<TDadosCertificado>(leitor.DadosCertificado());
            d->Tipo = tpcA1;
            m_lista.Add(std::move(d));
        }
    }
    if (!m_ssl.ModuloPKCS11.isEmpty()) {
        const bool jaAberto = m_ctx != nullptr;
        CertificadosDosTokens([this](void*, x509_st* x509) {
            TDFeOpenSSL leitor(m_ssl);
            leitor.PreencherDados(x509);
            auto d = std::make_unique<TDadosCertificado>(leitor.DadosCertificado());
            d->Tipo = tpcA3;
            m_lista.Add(std::move(d));
            return false;
        });
        if (!jaAberto && !m_lido)
            FecharModulo();
    }
    ERR_clear_error();
}

bool TDFeArmazemCertificados::CarregarDaPasta(const QString& serie)
{
    if (m_ssl.PastaCertificados.isEmpty())
        return false;
    const QDir pasta(m_ssl.PastaCertificados);
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files,
                                                 QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : arquivos) {
        QFile f(pasta.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        if (LerPFX(bytes) && m_dados.NumeroSerie == serie) {
            m_pfxArmazem = bytes;
            m_dados.Tipo = tpcA1;
            return true;
        }
    }
    LiberarChavePrivada();
    LiberarCertificado();
    m_dados.Clear();
    return false;
}

void TDFeArmazemCertificados::CertificadosDosTokens(const std::function<bool(void*, x509_st*)>& cada)
{
    AbrirModulo();
    auto* leitoras = static_cast<PKCS11_SLOT*>(m_slots);
    for (PKCS11_SLOT* slot = PKCS11_find_token(m_ctx, leitoras, m_nSlots); slot;
         slot = PKCS11_find_next_token(m_ctx, leitoras, m_nSlots, slot)) {
        PKCS11_CERT* certs = nullptr;
        unsigned int n = 0;
        if (!TokenPronto(slot) || PKCS11_enumerate_certs(slot->token, &certs, &n) != 0)
            continue;
        for (unsigned int i = 0; i < n; ++i)
            if (certs[i].x509 && cada(slot, certs[i].x509))
                return;
    }
}

bool TDFeArmazemCertificados::CarregarDoToken(const QString& serie)
{
    if (m_ssl.ModuloPKCS11.isEmpty())
        return false;
    bool achou = false;
    CertificadosDosTokens([&](void* leitora, x509_st* x509) {
        if (SerieX509(x509) != serie)
            return false;
        auto* slot = static_cast<PKCS11_SLOT*>(leitora);
        int logado = 0;
        PKCS11_is_logged_in(slot, 0, &logado);
        QByteArray pin = logado ? QByteArray() : m_ssl.GetSenha();
        // Without a PIN there is no login at all: an empty one tried on the token would only
        // spend one of its few attempts. The key then stays out of reach.
        const bool semPin = !logado && pin.isEmpty();
        if (!logado && !semPin) {
            const int r = PKCS11_login(slot, 0, pin.constData());
            OPENSSL_cleanse(pin.data(), static_cast<size_t>(pin.size()));
            if (r != 0) {
                // The PIN that failed is forgotten: trying it again would only bring the token
                // closer to blocking.
                const QString erro = ErroDoPIN();
                m_ssl.SetSenha({});
                throw EZvDFeException(erro);
            }
        }
        // The certificate list may change on login: look the certificate up again.
        PKCS11_CERT* todos = nullptr;
        unsigned int m = 0;
        PKCS11_enumerate_certs(slot->token, &todos, &m);
        for (unsigned int j = 0; j < m && !achou; ++j) {
            if (!todos[j].x509 || SerieX509(todos[j].x509) != serie)
                continue;
            PKCS11_KEY* chave = PKCS11_find_key(&todos[j]);
            EVP_PKEY* evp = chave ? PKCS11_get_private_key(chave) : nullptr;
            if (!evp) {
                ERR_clear_error();
                throw EZvDFeException(s("Falha ao obter a Chave Privada do Certificado ") + serie
                                      + (semPin ? s(".\r\nInforme o PIN do token em \"Senha\"") : QString()));
            }
            EVP_PKEY_up_ref(evp);
            m_chave = evp;
            m_certificado = X509_dup(todos[j].x509);
            PreencherDados(m_certificado);
            m_dados.Tipo = tpcA3;
            achou = true;
        }
        return achou;
    });
    return achou;
}

void TDFeArmazemCertificados::CarregarCertificado()
{
    if (!m_ssl.ArquivoPFX().isEmpty() || !m_ssl.DadosPFX().isEmpty()) {
        TDFeOpenSSL::CarregarCertificado();
        m_dados.Tipo = tpcA1;
        return;
    }
    DescarregarCertificado();
    const QString serie = m_ssl.NumeroSerie();
    if (serie.isEmpty())
        throw EZvDFeException(s("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"));
    if (!CarregarDaPasta(serie) && !CarregarDoToken(serie))
        throw EZvDFeException(s("Certificado \"") + serie + s("\" não encontrado!"));
    TDFeSSLCryptClass::CarregarCertificado();
}
