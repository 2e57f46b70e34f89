/*
 * Signs fiscal XML and verifies its signatures with libxml2 and xmlsec on OpenSSL. Assinar inserts
 * a signature template where needed, AssinarDocumento parses the text, locates that template and
 * lets xmlsec fill it, and the result is then completed with the loaded certificate.
 * VerificarAssinatura follows the same parsing path but takes the public key from the document's
 * own X509Certificate. Both start with GarantirBiblioteca, since nothing of xmlsec may run before
 * its initialisation. Signing failures raise EZvDFeException, while verification turns them into
 * false and a message.
 */
#include "fiscal/core/ssl/Assinador.h"

#include "fiscal/core/ssl/OpenSSLCert.h"
#include "shell/Utf8.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <mutex>

namespace {
const char kNsDSig[] = "http://www.w3.org/2000/09/xmldsig#";

// The libraries' own diagnostics are swallowed here, so failures reach the caller only through the
// return codes checked below.
void SilencioLibXml(void*, const char*, ...) {}
void SilencioXmlSec(const char*, int, const char*, const char*, const char*, int, const char*) {}

// Outside documents: no network, no entity substitution, no DTD loading.
constexpr int kOpcoesLeitura = XML_PARSE_NONET | XML_PARSE_COMPACT;

// Returns null for text that is not well formed. The caller owns the document and hands it to a
// TDocXml to be freed.
xmlDocPtr LerXml(const QByteArray& xml)
{
    return xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, nullptr, kOpcoesLeitura);
}

// Fiscal documents carry no DTD; one that does could bring entities into what is signed.
void RecusarDocType(xmlDocPtr doc)
{
    if (doc->intSubset || doc->extSubset)
        throw EZvDFeException(s("Erro: XML com DOCTYPE não é aceito"));
}

// Without a DTD, libxml2 does not know that "Id" is an identifier. Unless it is registered after
// parsing and before signing or verifying, xmlsec cannot resolve a reference such as "#ID110...".
void RegistrarIds(xmlDocPtr doc)
{
    static const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
}

// Nodes keep their prefix apart from their name, so "ds:Signature" must be searched as
// "Signature".
QByteArray SemPrefixo(const QString& nome)
{
    const int p = nome.indexOf(QLatin1Char(':'));
    return (p >= 0 ? nome.mid(p + 1) : nome).toUtf8();
}

// Accepts null, so results of the other searches can be passed directly. The namespace must be
// that of XML signatures; an element merely named Signature does not match.
bool NoConfere(xmlNodePtr no, const QByteArray& nome)
{
    return no && no->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char*>(no->name) && no->ns
           && qstrcmp(reinterpret_cast<const char*>(no->ns->href), kNsDSig) == 0;
}

// Searches depth first in document order through the node, its descendants and its following
// siblings.
xmlNodePtr BuscarNo(xmlNodePtr no, const QByteArray& nome)
{
    for (; no; no = no->next) {
        if (NoConfere(no, nome))
            return no;
        if (xmlNodePtr f = BuscarNo(no->children, nome))
            return f;
    }
    return nullptr;
}

// Compares the name alone, because the signed element belongs to the fiscal namespace and not to
// that of signatures.
xmlNodePtr PrimeiroElemento(xmlNodePtr no, const QByteArray& nome)
{
    for (; no; no = no->next) {
        if (no->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char*>(no->name))
            return no;
        if (xmlNodePtr f = PrimeiroElemento(no->children, nome))
            return f;
    }
    return nullptr;
}

xmlNodePtr UltimoFilhoElemento(xmlNodePtr no)
{
    xmlNodePtr r = nullptr;
    for (xmlNodePtr c = no ? no->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            r = c;
    return r;
}

// The Signature element: the last child of the signed element's parent (or of the root), else the
// first one found below them.
xmlNodePtr LocalizarNoAssinatura(xmlDocPtr doc, const QString& signatureNode, const QString& infElement)
{
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    if (!raiz)
        throw EZvDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    const QByteArray nome = signatureNode.isEmpty() ? QByteArray("Signature") : SemPrefixo(signatureNode);
    xmlNodePtr base = raiz;
    if (!infElement.isEmpty()) {
        // For "infEvento" in "<evento><infEvento/><Signature/></evento>" the base becomes evento,
        // whose last child is the signature. Starting from the parent keeps the choice beside the
        // signed element when the document holds several signatures.
        base = PrimeiroElemento(raiz, SemPrefixo(infElement));
        if (!base)
            throw EZvDFeException(s("Erro: Falha ao localizar o nó Raiz"));
        if (base->parent && base->parent->type == XML_ELEMENT_NODE)
            base = base->parent;
    }
    xmlNodePtr no = UltimoFilhoElemento(base);
    if (!NoConfere(no, nome))
        no = BuscarNo(base, nome);
    // Nothing was found around the signed element, so the same two steps are repeated from the
    // root.
    if (!no) {
        no = UltimoFilhoElemento(raiz);
        if (!NoConfere(no, nome))
            no = BuscarNo(raiz, nome);
    }
    if (!no)
        throw EZvDFeException(s("Erro: Falha ao localizar o nó de Assinatura"));
    return no;
}

QByteArray Atributo(xmlNodePtr no, const char* nome)
{
    // xmlGetProp returns an allocated copy that must be released with xmlFree. A missing attribute
    // and an empty one both come back as empty text.
    xmlChar* v = xmlGetProp(no, BAD_CAST nome);
    const QByteArray r = v ? QByteArray(reinterpret_cast<const char*>(v)) : QByteArray();
    xmlFree(v);
    return r;
}

// Frees the document on every way out of a function, including the exceptions raised between
// parsing and the return.
struct TDocXml {
    xmlDocPtr doc = nullptr;
    ~TDocXml() { if (doc) xmlFreeDoc(doc); }
};
} // namespace

void TDFeSSLXmlSignXmlSec::GarantirBiblioteca()
{
    // The set-up runs once per process, and its error text is kept so that each later call raises
    // the same failure. An exception leaving the lambda does not mark it as done, and the next
    // call tries again.
    static std::once_flag uma;
    static QString erro;
    std::call_once(uma, [] {
        TDFeOpenSSL::GarantirProvedores();
        xmlInitParser();
        // Blocks network access when libxml2 loads external entities, for the whole process and
        // not just for the documents read here.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        xmlSetGenericErrorFunc(nullptr, SilencioLibXml);
        if (xmlSecInit() < 0) {
            erro = s("Falha ao inicializar Biblioteca XMLSec.");
            return;
        }
        // The version is checked before the cryptographic part starts: the loaded library must be
        // ABI compatible with 1.2.20.
        if (xmlSecCheckVersionExt(1, 2, 20, xmlSecCheckVersionABICompatible) != 1) {
            erro = s("Essa version da Biblioteca XMLSec não é compatível com o Zv.");
            return;
        }
        xmlSecErrorsSetCallback(SilencioXmlSec);
        if (xmlSecOpenSSLAppInit(nullptr) < 0 || xmlSecOpenSSLInit() < 0)
            erro = s("Falha ao inicializar a Biblioteca de Criptografia do XMLSec [openssl]");
    });
    if (!erro.isEmpty())
        throw EZvDFeException(erro);
}

TDFeSSLXmlSignXmlSec::TDFeSSLXmlSignXmlSec(TDFeSSL& ssl) : TDFeSSLXmlSignClass(ssl) {}

TDFeSSLXmlSignXmlSec::~TDFeSSLXmlSignXmlSec()
{
    DescartarChave();
}

// Destroys the kept key and clears what identified it, so the next request builds a new one. With
// no key kept it only resets the fields.
void TDFeSSLXmlSignXmlSec::DescartarChave()
{
    if (m_chaveXmlSec)
        xmlSecKeyDestroy(static_cast<xmlSecKeyPtr>(m_chaveXmlSec));
    m_chaveXmlSec = nullptr;
    m_chaveOrigem = nullptr;
    m_derOrigem.clear();
}

namespace {
xmlSecKeyPtr NovaChaveXmlSec(EVP_PKEY* chave)
{
    // xmlSecOpenSSLEvpKeyAdopt takes over one reference. The extra one lets the certificate back
    // end keep its own, and it is given back here if the adoption fails.
    EVP_PKEY_up_ref(chave);
    xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(chave);
    if (!dados) {
        EVP_PKEY_free(chave);
        throw EZvDFeException(s("Erro: Falha ao ler a Chave Privada de DadosPFX"));
    }
    xmlSecKeyPtr key = xmlSecKeyCreate();
    // The key owns the data only once it has been set; until then both must be destroyed
    // separately.
    if (!key || xmlSecKeySetValue(key, dados) < 0) {
        xmlSecKeyDataDestroy(dados);
        if (key)
            xmlSecKeyDestroy(key);
        throw EZvDFeException(s("Erro: Falha ao ler a Chave Privada de DadosPFX"));
    }
    return key;
}
} // namespace

// The signing key for xmlsec. A file's key is made once and kept while the back end holds the same
// key and certificate; a token's key lives with the token's session, so it is made for each
// signature and never outlives the back end (kept is false).
void* TDFeSSLXmlSignXmlSec::ChaveDeAssinatura(bool& mantida)
{
    TDFeSSLCryptClass& cert = m_ssl.SSLCryptClass();
    EVP_PKEY* chave = cert.ChavePrivada();
    if (!chave || !cert.CertificadoX509())
        throw EZvDFeException(s("Erro: Falha ao ler a Chave Privada do Certificado"));
    // This flag tells the caller who frees the key: true leaves it with this object, false makes
    // the caller responsible.
    mantida = cert.DadosCertificado().Tipo != tpcA3;
    if (!mantida)
        return NovaChaveXmlSec(chave);
    const QByteArray& der = cert.DadosCertificado().DERBase64;
    // The certificate is compared along with the pointer because a later key may be allocated at
    // the address of a freed one.
    if (m_chaveXmlSec && m_chaveOrigem == chave && m_derOrigem == der)
        return m_chaveXmlSec;
    // The old key is dropped before the new one is made, so an exception in between leaves an
    // empty cache and no stale entry.
    DescartarChave();
    m_chaveXmlSec = NovaChaveXmlSec(chave);
    m_chaveOrigem = chave;
    m_derOrigem = der;
    return m_chaveXmlSec;
}

QByteArray TDFeSSLXmlSignXmlSec::Assinar(const QByteArray& conteudoXML, const QString& docElement,
                                         const QString& infElement, const QString& signatureNode,
                                         const QString&, const QString& idSignature)
{
    // A template is inserted when the text has no "<Signature", or whenever signatureNode is
    // given. Otherwise the Signature already in the text is the one filled.
    QByteArray xml = conteudoXML;
    // The key given to xmlsec carries no certificate, so xmlsec leaves the X509Certificate
    // placeholder empty: the clean-up below writes the loaded certificate into it (KeyInfo is not
    // signed), and xmlsec need not encode it first.
    if (!xml.contains("<Signature") || !signatureNode.isEmpty())
        xml = InserirModeloAssinatura(xml, true, idSignature, docElement);
    const QByteArray assinado = AssinarDocumento(xml, signatureNode, infElement);
    return NormalizarXmlAssinado(assinado, m_ssl.GetDadosCertificado().DERBase64);
}

QByteArray TDFeSSLXmlSignXmlSec::AssinarDocumento(const QByteArray& xml, const QString& signatureNode,
                                                  const QString& infElement)
{
    if (xml.trimmed().isEmpty())
        return {};
    GarantirBiblioteca();
    // The certificate must be loaded before the key is requested, since ChaveDeAssinatura raises
    // when either the private key or the certificate is missing.
    m_ssl.SSLCryptClass().CarregarCertificadoSeNecessario();
    bool mantida = false;
    auto* key = static_cast<xmlSecKeyPtr>(ChaveDeAssinatura(mantida));
    // Owns the key only when it was made for this signature. Being declared before the context
    // guard, it is destroyed after it, when the context no longer refers to the key.
    struct TChave { xmlSecKeyPtr k; ~TChave() { if (k) xmlSecKeyDestroy(k); } } propria{mantida ? nullptr : key};

    TDocXml d;
    d.doc = LerXml(xml);
    if (!d.doc)
        throw EZvDFeException(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
    RecusarDocType(d.doc);
    RegistrarIds(d.doc);
    xmlNodePtr no = LocalizarNoAssinatura(d.doc, signatureNode, infElement);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx)
        throw EZvDFeException(QStringLiteral("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\""));
    // The context only borrows the key: it is taken back before the context goes.
    struct TCtx { xmlSecDSigCtxPtr c; ~TCtx() { c->signKey = nullptr; xmlSecDSigCtxDestroy(c); } } guarda{ctx};
    ctx->signKey = key;

    const int r = xmlSecDSigCtxSign(ctx, no);
    if (r < 0)
        throw EZvDFeException(s("Erro %1: Falha ao assinar o Documento").arg(r));
    // libxml2 allocates the output buffer. Its bytes are copied into saida before the buffer is
    // released.
    xmlChar* buf = nullptr;
    int tam = 0;
    xmlDocDumpMemory(d.doc, &buf, &tam);
    const QByteArray saida(reinterpret_cast<const char*>(buf), tam);
    xmlFree(buf);
    return saida;
}

bool TDFeSSLXmlSignXmlSec::VerificarAssinatura(const QByteArray& conteudoXML, QString& msgErro,
                                               const QString& infElement, const QString& signatureNode,
                                               const QString&)
{
    msgErro.clear();
    try {
        GarantirBiblioteca();
        // The certificate embedded in the text serves both the key manager and the public key
        // below, so true means that the document agrees with the certificate it carries. With no
        // such certificate, der is empty and the load step raises.
        const QByteArray der = QByteArray::fromBase64(DFeSSLApoio::ReadPlainXmlTag(conteudoXML, "X509Certificate"));
        const auto* pDer = reinterpret_cast<const xmlSecByte*>(der.constData());
        xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
        if (!mngr)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao criar Gerenciador de Chaves \"xmlSecKeysMngrCreate\""));
        struct TMngr { xmlSecKeysMngrPtr m; ~TMngr() { xmlSecKeysMngrDestroy(m); } } guardaMngr{mngr};
        if (xmlSecOpenSSLAppDefaultKeysMngrInit(mngr) < 0)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao inicializar o Gerenciador de Chaves \"xmlSecCryptoAppDefaultKeysMngrInit\""));
        if (der.isEmpty() || xmlSecOpenSSLAppKeysMngrCertLoadMemory(mngr, pDer, static_cast<xmlSecSize>(der.size()),
                                                                    xmlSecKeyDataFormatDer, xmlSecKeyDataTypeTrusted) < 0)
            throw EZvDFeException(s("Erro: Falha ao ler informação do Certificado no Gerenciador de Chaves"));
        TDocXml d;
        d.doc = LerXml(conteudoXML);
        if (!d.doc || !xmlDocGetRootElement(d.doc))
            throw EZvDFeException(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
        RecusarDocType(d.doc);
        RegistrarIds(d.doc);
        xmlNodePtr no = LocalizarNoAssinatura(d.doc, signatureNode, infElement);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
        if (!ctx)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\""));
        struct TCtx { xmlSecDSigCtxPtr c; ~TCtx() { xmlSecDSigCtxDestroy(c); } } guarda{ctx};
        // This key belongs to the context and is destroyed with it, unlike the borrowed key in
        // AssinarDocumento, so its guard does not detach it.
        ctx->signKey = xmlSecOpenSSLAppKeyLoadMemory(pDer, static_cast<xmlSecSize>(der.size()),
                                                     xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
        if (!ctx->signKey)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao ler a Chave Publica do Certificado"));
        // A negative return means that the check could not be carried out. A completed check that
        // finds a wrong digest or signature is reported through ctx->status, so both tests are
        // needed.
        if (xmlSecDSigCtxVerify(ctx, no) < 0)
            throw EZvDFeException(s("Erro: Falha na verificação da Assinatura"));
        if (ctx->status != xmlSecDSigStatusSucceeded)
            throw EZvDFeException(s("Erro: Assinatura é inválida"));
        // A signature intact over some other element does not sign this one.
        if (!infElement.isEmpty()) {
            // The first Reference must point to the named element: for Id "ID1" its URI must be
            // exactly "#ID1". An empty infElement skips this comparison.
            xmlNodePtr inf = PrimeiroElemento(xmlDocGetRootElement(d.doc), SemPrefixo(infElement));
            xmlNodePtr ref = BuscarNo(no->children, "Reference");
            if (!inf || !ref || Atributo(ref, "URI") != "#" + Atributo(inf, "Id"))
                throw EZvDFeException(s("Erro: A Assinatura não se refere ao elemento ") + infElement);
        }
        return true;
    } catch (const EZvDFeException& e) {
        // Only engine exceptions become a false answer with a message; other exception types pass
        // through to the caller.
        msgErro = e.Mensagem();
        return false;
    }
}
