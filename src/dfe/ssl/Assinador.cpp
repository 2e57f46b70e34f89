#include "dfe/ssl/Assinador.h"

#include "dfe/core/Assinatura.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/OpenSSLCert.h"
#include "core/Utf8.h"

#include <QFile>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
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

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
using AssinaturaXml::kC14N;
using AssinaturaXml::kEnveloped;
using AssinaturaXml::kNamespaceDSig;
using AssinaturaXml::kRsaSha1;
using AssinaturaXml::kSha1;

void SilencioLibXml(void*, const char*, ...) {}
void SilencioXmlSec(const char*, int, const char*, const char*, const char*, int, const char*) {}

// Outside documents: no network, no entity substitution, no DTD loading.
constexpr int kOpcoesLeitura = XML_PARSE_NONET | XML_PARSE_COMPACT;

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

void RegistrarIds(xmlDocPtr doc, const QByteArray& atributoId = "Id")
{
    const xmlChar* ids[] = {BAD_CAST atributoId.constData(), nullptr};
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
}

QByteArray SemPrefixo(const QString& nome)
{
    const int p = nome.indexOf(QLatin1Char(':'));
    return (p >= 0 ? nome.mid(p + 1) : nome).toUtf8();
}

// An element's name against a wanted one, with no measuring of either and no QByteArray made of a
// literal (each element of the tree is asked on the walks).
bool MesmoNome(xmlNodePtr no, const char* nome)
{
    return no->name && qstrcmp(reinterpret_cast<const char*>(no->name), nome) == 0;
}

bool MesmoNome(xmlNodePtr no, const QByteArray& nome) { return MesmoNome(no, nome.constData()); }

bool NoConfere(xmlNodePtr no, const char* nome)
{
    return no && no->type == XML_ELEMENT_NODE && MesmoNome(no, nome) && no->ns
           && qstrcmp(reinterpret_cast<const char*>(no->ns->href), kNamespaceDSig) == 0;
}

bool NoConfere(xmlNodePtr no, const QByteArray& nome) { return NoConfere(no, nome.constData()); }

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

xmlNodePtr PrimeiroElemento(xmlNodePtr no, const QByteArray& nome)
{
    for (; no; no = no->next) {
        if (no->type == XML_ELEMENT_NODE && MesmoNome(no, nome))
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
        base = PrimeiroElemento(raiz, SemPrefixo(infElement));
        if (!base)
            throw EZvDFeException(s("Erro: Falha ao localizar o nó Raiz"));
        if (base->parent && base->parent->type == XML_ELEMENT_NODE)
            base = base->parent;
    }
    xmlNodePtr no = UltimoFilhoElemento(base);
    if (!NoConfere(no, nome))
        no = BuscarNo(base, nome);
    if (!no) {
        no = UltimoFilhoElemento(raiz);
        if (!NoConfere(no, nome))
            no = BuscarNo(raiz, nome);
    }
    if (!no)
        throw EZvDFeException(s("Erro: Falha ao localizar o nó de Assinatura"));
    return no;
}

// The template just put in: the last Signature child of the last element named docElement that
// ends in one (the text insertion put it before that element's last closing tag). Any other
// Signature of that element is an old one and goes with this signing.
xmlNodePtr AssinadorModeloNovo(xmlDocPtr doc, const QString& docElement, int& removidas)
{
    removidas = 0;
    // A document element may name the closing tags that follow it ("Pedido></CancelarNfseEnvio",
    // which places the signature in the Pedido that ends the message): the element is the first.
    const QByteArray nome = SemPrefixo(docElement.section(QLatin1Char('>'), 0, 0));
    xmlNodePtr modelo = nullptr;
    // Every element in document order, walked without recursion (the last match is the one).
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    for (xmlNodePtr no = raiz; no;) {
        if (no->type == XML_ELEMENT_NODE && MesmoNome(no, nome)) {
            xmlNodePtr ultimo = UltimoFilhoElemento(no);
            if (NoConfere(ultimo, "Signature"))
                modelo = ultimo;
        }
        if (no->type == XML_ELEMENT_NODE && no->children) {
            no = no->children;
            continue;
        }
        while (no && no != raiz && !no->next)
            no = no->parent;
        no = no && no != raiz ? no->next : nullptr;
    }
    if (!modelo)
        throw EZvDFeException(s("Erro: Falha ao localizar o nó de Assinatura"));
    for (xmlNodePtr c = modelo->parent->children; c;) {
        xmlNodePtr proximo = c->next;
        if (c != modelo && NoConfere(c, "Signature")) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
            ++removidas;
        }
        c = proximo;
    }
    return modelo;
}

QByteArray Atributo(xmlNodePtr no, const char* nome)
{
    xmlChar* v = xmlGetProp(no, BAD_CAST nome);
    const QByteArray r = v ? QByteArray(reinterpret_cast<const char*>(v)) : QByteArray();
    xmlFree(v);
    return r;
}

struct TDocXml {
    xmlDocPtr doc = nullptr;
    ~TDocXml() { if (doc) xmlFreeDoc(doc); }
};
// The certificate (DER) chains up to an authority of the PEM file. Only the chain is judged, not
// today's date: a document stays signed after its certificate expires.
void VerificarSignatario(const QByteArray& der, const QString& arquivoConfiaveis)
{
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    X509_STORE* loja = X509_STORE_new();
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    bool lido = loja && X509_STORE_load_file(loja, QFile::encodeName(arquivoConfiaveis).constData()) == 1;
    bool ok = false;
    if (cert && lido && ctx && X509_STORE_CTX_init(ctx, loja, cert, nullptr) == 1) {
        X509_STORE_CTX_set_flags(ctx, X509_V_FLAG_NO_CHECK_TIME);
        ok = X509_verify_cert(ctx) == 1;
    }
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(loja);
    X509_free(cert);
    ERR_clear_error();
    if (!lido)
        throw EZvDFeException(s("Erro: Falha ao ler as Autoridades confiáveis de ") + arquivoConfiaveis);
    if (!ok)
        throw EZvDFeException(s("Erro: Assinatura íntegra, mas o Certificado não é de uma Autoridade confiável"));
}

// The check of a signed text by xmlsec against the certificate it carries, that the signature
// refers to infElement and, with a file of trusted authorities, that they issued the certificate.
// Never raises: each failing step gives its message and false. The check of a signature just
// made goes without the keys manager (comGerenciador false): the key is the certificate's own
// either way, and setting up the manager's store costs many times the signing itself.
bool AssinadorVerifica(const QByteArray& conteudoXML, QString& msgErro, const QString& infElement,
                       const QString& signatureNode, const QString& arquivoConfiaveis, bool comGerenciador = true,
                       const QByteArray& atributoId = "Id")
{
    msgErro.clear();
    try {
        TDFeSSLXmlSignXmlSec::GarantirBiblioteca();
        const QByteArray der = QByteArray::fromBase64(
            ZvUtil::ReadPlainXmlTag(QString::fromLatin1(conteudoXML), QStringLiteral("X509Certificate"), true).toLatin1());
        const auto* pDer = reinterpret_cast<const xmlSecByte*>(der.constData());
        xmlSecKeysMngrPtr mngr = comGerenciador ? xmlSecKeysMngrCreate() : nullptr;
        if (comGerenciador && !mngr)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao criar Gerenciador de Chaves \"xmlSecKeysMngrCreate\""));
        struct TMngr { xmlSecKeysMngrPtr m; ~TMngr() { if (m) xmlSecKeysMngrDestroy(m); } } guardaMngr{mngr};
        if (mngr && xmlSecOpenSSLAppDefaultKeysMngrInit(mngr) < 0)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao inicializar o Gerenciador de Chaves \"xmlSecCryptoAppDefaultKeysMngrInit\""));
        if (der.isEmpty()
            || (mngr && xmlSecOpenSSLAppKeysMngrCertLoadMemory(mngr, pDer, static_cast<xmlSecSize>(der.size()),
                                                               xmlSecKeyDataFormatDer, xmlSecKeyDataTypeTrusted) < 0))
            throw EZvDFeException(s("Erro: Falha ao ler informação do Certificado no Gerenciador de Chaves"));
        TDocXml d;
        d.doc = LerXml(conteudoXML);
        if (!d.doc || !xmlDocGetRootElement(d.doc))
            throw EZvDFeException(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
        RecusarDocType(d.doc);
        RegistrarIds(d.doc, atributoId);
        xmlNodePtr no = LocalizarNoAssinatura(d.doc, signatureNode, infElement);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
        if (!ctx)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\""));
        struct TCtx { xmlSecDSigCtxPtr c; ~TCtx() { xmlSecDSigCtxDestroy(c); } } guarda{ctx};
        ctx->signKey = xmlSecOpenSSLAppKeyLoadMemory(pDer, static_cast<xmlSecSize>(der.size()),
                                                     xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
        if (!ctx->signKey)
            throw EZvDFeException(QStringLiteral("Erro: Falha ao ler a Chave Publica do Certificado"));
        if (xmlSecDSigCtxVerify(ctx, no) < 0)
            throw EZvDFeException(s("Erro: Falha na verificação da Assinatura"));
        if (ctx->status != xmlSecDSigStatusSucceeded)
            throw EZvDFeException(s("Erro: Assinatura é inválida"));
        // A signature intact over some other element does not sign this one.
        if (!infElement.isEmpty()) {
            xmlNodePtr inf = PrimeiroElemento(xmlDocGetRootElement(d.doc), SemPrefixo(infElement));
            xmlNodePtr ref = BuscarNo(no->children, "Reference");
            if (!inf || !ref || Atributo(ref, "URI") != "#" + Atributo(inf, atributoId.constData()))
                throw EZvDFeException(s("Erro: A Assinatura não se refere ao elemento ") + infElement);
        }
        // Intact; with trusted authorities configured, the signer must also be one of theirs.
        if (!arquivoConfiaveis.isEmpty())
            VerificarSignatario(der, arquivoConfiaveis);
        return true;
    } catch (const EZvDFeException& e) {
        msgErro = e.Mensagem();
        return false;
    }
}
} // namespace

void TDFeSSLXmlSignXmlSec::GarantirBiblioteca()
{
    static std::once_flag uma;
    static QString erro;
    std::call_once(uma, [] {
        TDFeOpenSSL::GarantirProvedores();
        xmlInitParser();
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        xmlSetGenericErrorFunc(nullptr, SilencioLibXml);
        if (xmlSecInit() < 0) {
            erro = s("Falha ao inicializar Biblioteca XMLSec.");
            return;
        }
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
    EVP_PKEY_free(m_chaveConferida);
    guardaAssinado(nullptr, {});
    if (m_leitor)
        xmlFreeParserCtxt(m_leitor);
}

void TDFeSSLXmlSignXmlSec::guardaAssinado(xmlDocPtr doc, const QByteArray& texto)
{
    m_validacao.reset();
    if (m_docAssinado)
        xmlFreeDoc(m_docAssinado);
    m_docAssinado = doc;
    m_textoAssinado = texto;
}

namespace {
// The public key of the certificate last checked in this process (each emission window makes a
// signer of its own, and decoding the certificate again cost a good part of the signing): a
// reference the caller frees, null when the text is no certificate.
EVP_PKEY* ChaveDoCertificadoLido(const QByteArray& derBase64)
{
    static std::mutex trava;
    static QByteArray lido;
    static EVP_PKEY* chave = nullptr;
    std::lock_guard<std::mutex> guarda(trava);
    if (!chave || derBase64 != lido) {
        EVP_PKEY_free(chave);
        chave = nullptr;
        lido = derBase64;
        const QByteArray der = QByteArray::fromBase64(derBase64);
        const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
        if (X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()))) {
            chave = X509_get_pubkey(cert);
            X509_free(cert);
        }
        ERR_clear_error();
    }
    if (chave)
        EVP_PKEY_up_ref(chave);
    return chave;
}
} // namespace

EVP_PKEY* TDFeSSLXmlSignXmlSec::chaveDoCertificado(const QByteArray& derBase64)
{
    if (m_chaveConferida && derBase64 == m_derConferido)
        return m_chaveConferida;
    EVP_PKEY_free(m_chaveConferida);
    m_derConferido = derBase64;
    m_chaveConferida = ChaveDoCertificadoLido(derBase64);
    return m_chaveConferida;
}

QByteArray XmlSemQuebrasDeLinha(const QByteArray& xml)
{
    // A text with no break and no character reference at all (the writer's) is the answer itself.
    if (!xml.contains('\n') && !xml.contains('\r') && ZvUtil::FindBytes(xml, "&#") < 0)
        return xml;
    QByteArray r;
    r.reserve(xml.size());
    const qsizetype n = xml.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = xml[i];
        if (c == '\n' || c == '\r')
            continue;
        if (c == '&' && i + 2 < n && xml[i + 1] == '#') {
            // A character reference: decimal, or hexadecimal after a lower-case x (the only form
            // XML has); dropped when it stands for LF or CR.
            const bool hexa = xml[i + 2] == 'x';
            qsizetype j = i + (hexa ? 3 : 2);
            const qsizetype inicio = j;
            uint valor = 0;
            for (; j < n && j - inicio < 8; ++j) {
                const char d = xml[j];
                int digito = -1;
                if (d >= '0' && d <= '9')
                    digito = d - '0';
                else if (hexa && d >= 'a' && d <= 'f')
                    digito = d - 'a' + 10;
                else if (hexa && d >= 'A' && d <= 'F')
                    digito = d - 'A' + 10;
                if (digito < 0)
                    break;
                valor = valor * (hexa ? 16 : 10) + static_cast<uint>(digito);
            }
            if (j > inicio && j < n && xml[j] == ';' && (valor == 10 || valor == 13)) {
                i = j;
                continue;
            }
        }
        r += c;
    }
    return r;
}

namespace {
// Where a Signature element (of any prefix) that ends right at `fim` starts, or -1.
qsizetype InicioAssinaturaAte(const QByteArray& xml, qsizetype fim)
{
    const QByteArrayView antes = QByteArrayView(xml).first(fim);
    if (!antes.endsWith("Signature>"))
        return -1;
    const qsizetype fecha = antes.lastIndexOf("</");
    if (fecha < 0)
        return -1;
    const QByteArray nome = antes.sliced(fecha + 2, antes.size() - fecha - 3).toByteArray();
    if (nome != "Signature" && !nome.endsWith(":Signature"))
        return -1;
    const QByteArray abre = '<' + nome;
    for (qsizetype i = antes.lastIndexOf(abre, fecha); i >= 0; i = i > 0 ? antes.lastIndexOf(abre, i - 1) : -1) {
        const char c = antes.at(i + abre.size());
        if (c == ' ' || c == '>' || c == '\t')
            return i;
    }
    return -1;
}
} // namespace

QByteArray TDFeSSLXmlSignXmlSec::Assinar(const QByteArray& conteudoXML, const QString& docElement,
                                         const QString& infElement, const QString&,
                                         const QString&, const QString& idSignature)
{
    // Line breaks go before signing: the text is sent without them, and taken out only after the
    // digest they would void the signature (a reference like &#10; is an LF to the digest). What
    // follows the signed element (the rest of an nfeProc or of an envelope) is not signed by this
    // signature: it stays byte for byte as it came.
    const QByteArray fecha = "</" + docElement.toUtf8() + ">";
    const qsizetype fimAssinado = conteudoXML.lastIndexOf(fecha);
    // (The whole text when the signed element ends it, as a document alone does: no copy made.)
    const bool ateOFim = fimAssinado >= 0 && fimAssinado + fecha.size() == conteudoXML.size();
    QByteArray xml = fimAssinado < 0 || ateOFim
                         ? XmlSemQuebrasDeLinha(conteudoXML)
                         : XmlSemQuebrasDeLinha(conteudoXML.first(fimAssinado + fecha.size()))
                               + conteudoXML.sliced(fimAssinado + fecha.size());
    // A fresh template always: a Signature the document element already holds is dropped while
    // signing, so that re-signing a changed document refers to its current Id and leaves one.
    qsizetype inicio = -1;
    xml = InserirModeloAssinatura(xml, true, idSignature, docElement, &inicio);
    qsizetype fim = xml.indexOf("</Signature>", inicio) + 12;
    // The old Signatures right before it (a document signed before) go from the text itself.
    QByteArray semAntigas = xml;
    for (qsizetype antiga = InicioAssinaturaAte(semAntigas, inicio); antiga >= 0;
         antiga = InicioAssinaturaAte(semAntigas, inicio)) {
        semAntigas.remove(antiga, inicio - antiga);
        fim -= inicio - antiga;
        inicio = antiga;
    }
    if (semAntigas.size() != xml.size()) {
        try {
            return AssinarDocumento(semAntigas, inicio, fim, docElement, infElement);
        } catch (const EZvDFeException&) {
            // Not a whole element after all: the tree takes the old ones out instead.
        }
    }
    return AssinarDocumento(xml, semAntigas.size() == xml.size() ? inicio : -1, fim, docElement, infElement);
}

namespace {
xmlNodePtr FilhoDSig(xmlNodePtr pai, const char* nome)
{
    for (xmlNodePtr c = pai ? pai->children : nullptr; c; c = c->next)
        if (NoConfere(c, nome))
            return c;
    return nullptr;
}

// What canonical XML keeps of the document: the referenced subtree without the Signature being
// made (the enveloped-signature transform).
struct TVisiveis {
    xmlNodePtr raiz;
    xmlNodePtr fora;
};

int Visivel(void* dados, xmlNodePtr no, xmlNodePtr pai)
{
    const auto* v = static_cast<const TVisiveis*>(dados);
    xmlNodePtr c = no->type == XML_NAMESPACE_DECL ? pai : no;
    bool dentro = v->raiz == nullptr;
    for (; c; c = c->parent) {
        if (c == v->fora)
            return 0;
        if (c == v->raiz)
            dentro = true;
    }
    return dentro ? 1 : 0;
}

// Canonical XML 1.0 without comments of what visivel(dados, ...) keeps (all with none).
QByteArray Canonico(xmlDocPtr doc, xmlC14NIsVisibleCallback visivel, void* dados)
{
    xmlOutputBufferPtr saida = xmlAllocOutputBuffer(nullptr);
    if (!saida)
        throw EZvDFeException(s("Erro: Falha ao canonizar o XML"));
    const int r = xmlC14NExecute(doc, visivel, dados, XML_C14N_1_0, nullptr, 0, saida);
    QByteArray bytes;
    if (r >= 0)
        bytes = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(saida)),
                           static_cast<qsizetype>(xmlOutputBufferGetSize(saida)));
    xmlOutputBufferClose(saida);
    if (r < 0)
        throw EZvDFeException(s("Erro: Falha ao canonizar o XML"));
    return bytes;
}

// SHA-1 from the default provider, fetched once (EVP_sha1() is looked up again at every use).
const EVP_MD* Sha1()
{
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md ? md : EVP_sha1();
}

// Canonical XML 1.0 (without comments) of an element's subtree, the enveloped Signature left out,
// written straight from the tree for the documents the fiscal writers make: elements and
// attributes without a prefix, namespaces declared above the element only, text, CDATA and
// comments. Anything else (a prefix, a namespace declared inside, a processing instruction, an
// entity reference, a namespaced attribute on the way up) answers false and is left to libxml2's
// canonicaliser, which the answer otherwise equals byte for byte.
class TCanonicoSimples {
public:
    TCanonicoSimples(xmlNodePtr fora, QByteArray& saida) : m_fora(fora), m_r(saida) {}

    bool Escreve(xmlNodePtr raiz)
    {
        // What inclusive canonical XML renders on the apex: every namespace in scope, the
        // nearest declaration of each prefix, the default first and the others by prefix.
        QVarLengthArray<xmlNsPtr, 8> escopo;
        for (xmlNodePtr a = raiz; a && a->type == XML_ELEMENT_NODE; a = a->parent) {
            for (xmlAttrPtr at = a->properties; at; at = at->next)
                if (at->ns)
                    return false;
            for (xmlNsPtr ns = a->nsDef; ns; ns = ns->next) {
                bool visto = xmlStrEqual(ns->prefix, BAD_CAST "xml");
                for (xmlNsPtr e : escopo)
                    visto = visto || xmlStrEqual(e->prefix, ns->prefix);
                if (!visto)
                    escopo.append(ns);
            }
        }
        std::sort(escopo.begin(), escopo.end(), [](xmlNsPtr a, xmlNsPtr b) {
            return !a->prefix ? b->prefix != nullptr : b->prefix && xmlStrcmp(a->prefix, b->prefix) < 0;
        });
        m_r.resize(64 * 1024);
        m_o = m_r.data();
        m_fim = m_o + m_r.size();
        const bool ok = elemento(raiz, &escopo);
        m_r.resize(m_o - m_r.data());
        return ok;
    }

private:
    // The text goes straight into the buffer, grown ahead of each piece: appending piece by
    // piece to the QByteArray cost more than the rest of the canonicalisation.
    void garante(size_t n)
    {
        if (static_cast<size_t>(m_fim - m_o) >= n)
            return;
        const qsizetype usado = m_o - m_r.data();
        m_r.resize(qMax<qsizetype>(2 * m_r.size(), usado + static_cast<qsizetype>(n) + 4096));
        m_o = m_r.data() + usado;
        m_fim = m_r.data() + m_r.size();
    }

    void poe(const char* t, size_t n)
    {
        garante(n);
        memcpy(m_o, t, n);
        m_o += n;
    }

    template <size_t N>
    void literal(const char (&t)[N]) { poe(t, N - 1); }

    void acrescenta(const xmlChar* t) { poe(reinterpret_cast<const char*>(t), strlen(reinterpret_cast<const char*>(t))); }

    // The bytes canonical XML writes as references, in text and in attribute values.
    static const char* troca(unsigned char c, bool atributo)
    {
        switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return atributo ? nullptr : "&gt;";
        case '"': return atributo ? "&quot;" : nullptr;
        case '\t': return atributo ? "&#x9;" : nullptr;
        case '\n': return atributo ? "&#xA;" : nullptr;
        case '\r': return "&#xD;";
        default: return nullptr;
        }
    }

    void texto(const xmlChar* t, bool atributo)
    {
        if (!t)
            return;
        // Runs of plain bytes copied whole; only the markup bytes and breaks are looked at.
        static const auto especiais = [] {
            std::array<std::array<bool, 256>, 2> e{};
            for (int c = 0; c < 256; ++c)
                for (int a = 0; a < 2; ++a)
                    e[a][c] = troca(static_cast<unsigned char>(c), a == 1) != nullptr;
            return e;
        }();
        const std::array<bool, 256>& especial = especiais[atributo ? 1 : 0];
        const auto* ini = reinterpret_cast<const unsigned char*>(t);
        const auto* p = ini;
        for (;; ++p) {
            while (*p && !especial[*p])
                ++p;
            poe(reinterpret_cast<const char*>(ini), static_cast<size_t>(p - ini));
            if (!*p)
                return;
            const char* r = troca(*p, atributo);
            poe(r, strlen(r));
            ini = p + 1;
        }
    }

    bool elemento(xmlNodePtr e, const QVarLengthArray<xmlNsPtr, 8>* escopo)
    {
        if ((e->ns && e->ns->prefix) || (!escopo && e->nsDef))
            return false;
        const char* nome = reinterpret_cast<const char*>(e->name);
        const size_t tamanhoNome = tamanho(nome);
        literal("<");
        poe(nome, tamanhoNome);
        if (escopo)
            for (xmlNsPtr ns : *escopo) {
                if (!ns->prefix && (!ns->href || !*ns->href))
                    continue;
                if (ns->prefix) {
                    literal(" xmlns:");
                    acrescenta(ns->prefix);
                } else {
                    literal(" xmlns");
                }
                literal("=\"");
                texto(ns->href, true);
                literal("\"");
            }
        if (e->properties) {
            QVarLengthArray<xmlAttrPtr, 8> atributos;
            for (xmlAttrPtr at = e->properties; at; at = at->next) {
                if (at->ns || (at->children && (at->children->type != XML_TEXT_NODE || at->children->next)))
                    return false;
                atributos.append(at);
            }
            std::sort(atributos.begin(), atributos.end(),
                      [](xmlAttrPtr a, xmlAttrPtr b) { return xmlStrcmp(a->name, b->name) < 0; });
            for (xmlAttrPtr at : atributos) {
                literal(" ");
                acrescenta(at->name);
                literal("=\"");
                if (at->children)
                    texto(at->children->content, true);
                literal("\"");
            }
        }
        literal(">");
        for (xmlNodePtr c = e->children; c; c = c->next) {
            switch (c->type) {
            case XML_ELEMENT_NODE:
                if (c != m_fora && !elemento(c, nullptr))
                    return false;
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                texto(c->content, false);
                break;
            case XML_COMMENT_NODE:
                break;
            default:
                return false;
            }
        }
        literal("</");
        poe(nome, tamanhoNome);
        literal(">");
        return true;
    }

    // An element name's length, kept by its pointer: the parser's dictionary gives every element
    // of a name the same string, so the few names of a document are measured once each.
    size_t tamanho(const char* nome)
    {
        TNomeMedido& m = m_medidos[(reinterpret_cast<quintptr>(nome) >> 3) % kMedidos];
        if (m.nome != nome) {
            m.nome = nome;
            m.tamanho = strlen(nome);
        }
        return m.tamanho;
    }

    struct TNomeMedido {
        const char* nome = nullptr;
        size_t tamanho = 0;
    };
    static constexpr size_t kMedidos = 128;
    std::array<TNomeMedido, kMedidos> m_medidos{};
    xmlNodePtr m_fora;
    QByteArray& m_r;
    char* m_o = nullptr;
    char* m_fim = nullptr;
};

// The Base64 SHA-1 of the same canonical XML, digested as libxml2 writes it out: the document's
// canonical text is never held whole (the digest depends on the text alone, not on the key).
QByteArray ResumoCanonico(xmlDocPtr doc, xmlC14NIsVisibleCallback visivel, void* dados)
{
    const auto* alvo = static_cast<const TVisiveis*>(dados);
    if (visivel == Visivel && alvo && alvo->raiz) {
        QByteArray canonico;
        if (TCanonicoSimples(alvo->fora, canonico).Escreve(alvo->raiz)) {
            unsigned char resumo[EVP_MAX_MD_SIZE];
            unsigned int n = 0;
            if (EVP_Digest(canonico.constData(), static_cast<size_t>(canonico.size()), resumo, &n, Sha1(), nullptr) != 1)
                throw EZvDFeException(s("Erro: Falha ao canonizar o XML"));
            return QByteArray(reinterpret_cast<const char*>(resumo), static_cast<qsizetype>(n)).toBase64();
        }
    }
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    xmlOutputBufferPtr saida =
        md && EVP_DigestInit_ex(md, Sha1(), nullptr) == 1
            ? xmlOutputBufferCreateIO(
                  [](void* c, const char* b, int n) {
                      return EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(c), b, static_cast<size_t>(n)) == 1 ? n : -1;
                  },
                  nullptr, md, nullptr)
            : nullptr;
    const int r = saida ? xmlC14NExecute(doc, visivel, dados, XML_C14N_1_0, nullptr, 0, saida) : -1;
    const int fechada = saida ? xmlOutputBufferClose(saida) : -1;
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    const bool ok = r >= 0 && fechada >= 0 && EVP_DigestFinal_ex(md, resumo, &n) == 1;
    EVP_MD_CTX_free(md);
    if (!ok)
        throw EZvDFeException(s("Erro: Falha ao canonizar o XML"));
    return QByteArray(reinterpret_cast<const char*>(resumo), static_cast<qsizetype>(n)).toBase64();
}

// The canonical SignedInfo without walking the whole document again: a copy of it alone in a
// document of its own, carrying what inclusive canonical XML brings to the apex of a subset (every
// namespace in scope and the xml: attributes of its ancestors), canonicalised whole.
QByteArray SignedInfoCanonico(xmlNodePtr info)
{
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc)
        throw EZvDFeException(s("Erro: Falha ao canonizar o XML"));
    TDocXml guarda;
    guarda.doc = doc;
    xmlNodePtr copia = xmlDocCopyNode(info, doc, 1);
    if (!copia)
        throw EZvDFeException(s("Erro: Falha ao canonizar o XML"));
    xmlDocSetRootElement(doc, copia);
    if (xmlNsPtr* emEscopo = xmlGetNsList(info->doc, info)) {
        for (xmlNsPtr* ns = emEscopo; *ns; ++ns) {
            bool declarado = false;
            for (xmlNsPtr d = copia->nsDef; d && !declarado; d = d->next)
                declarado = xmlStrEqual(d->prefix, (*ns)->prefix);
            if (!declarado && !((*ns)->prefix == nullptr && (!(*ns)->href || !*(*ns)->href)))
                xmlNewNs(copia, (*ns)->href, (*ns)->prefix);
        }
        xmlFree(emEscopo);
    }
    for (xmlNodePtr a = info->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent)
        for (xmlAttrPtr at = a->properties; at; at = at->next)
            if (at->ns && xmlStrEqual(at->ns->prefix, BAD_CAST "xml") && !xmlHasNsProp(copia, at->name, XML_XML_NAMESPACE)) {
                xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(at));
                xmlSetNsProp(copia, xmlSearchNsByHref(doc, copia, XML_XML_NAMESPACE), at->name, v);
                xmlFree(v);
            }
    return Canonico(doc, nullptr, nullptr);
}

// The signature value checked with the public key of the certificate written beside it, over
// the very canonical SignedInfo that was signed: a key that is not the certificate's (a token
// holding a renewed certificate beside its old key) or a back end that signed wrongly is caught.
void ConfereValorAssinatura(const QByteArray& signedInfo, const QByteArray& valorBase64, EVP_PKEY* chave)
{
    const QByteArray valor = QByteArray::fromBase64(valorBase64);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const bool ok = chave && ctx && EVP_DigestVerifyInit(ctx, nullptr, Sha1(), nullptr, chave) == 1
                    && EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(valor.constData()),
                                        static_cast<size_t>(valor.size()),
                                        reinterpret_cast<const unsigned char*>(signedInfo.constData()),
                                        static_cast<size_t>(signedInfo.size())) == 1;
    EVP_MD_CTX_free(ctx);
    ERR_clear_error();
    if (!chave)
        throw EZvDFeException(QStringLiteral("Erro: Falha ao ler a Chave Publica do Certificado"));
    if (!ok)
        throw EZvDFeException(s("Erro: Assinatura é inválida"));
}
} // namespace

namespace {
// The signature of SignedInfo computed on a thread of its own, while the program's thread goes on.
// The thread is started before the text is read, so that it stands by once SignedInfo is known;
// whichever thread then comes to the signature first computes it: a thread that starts late (a busy
// computer) finds it taken and leaves, touching nothing, so the program never waits for a thread.
class TAssinaturaAoLado {
public:
    static std::optional<TAssinaturaAoLado> Inicia(TDFeSSL& ssl)
    {
        TAssinaturaAoLado a(ssl);
        try {
            std::thread([e = a.m_estado, &ssl] {
                {
                    std::unique_lock<std::mutex> trava(e->trava);
                    e->chegou.wait(trava, [&e] { return e->entregue || e->desistiu; });
                    if (e->desistiu)
                        return;
                }
                if (e->tomada.exchange(true))
                    return;
                try {
                    e->valor.set_value(ssl.CalcHash(e->signedInfo, dgstSHA1, outBase64, true));
                } catch (...) {
                    e->valor.set_exception(std::current_exception());
                }
            }).detach();
        } catch (const std::system_error&) {
            return std::nullopt;
        }
        return a;
    }
    TAssinaturaAoLado(TAssinaturaAoLado&&) = default;
    // Taken by the other thread, it is never left running on a signer that may be gone.
    ~TAssinaturaAoLado()
    {
        if (!m_estado)
            return;
        {
            std::lock_guard<std::mutex> trava(m_estado->trava);
            m_estado->desistiu = true;
        }
        m_estado->chegou.notify_one();
        if (m_estado->tomada.exchange(true) && !m_lido)
            m_resultado.wait();
    }
    void Entrega(const QByteArray& signedInfo)
    {
        {
            std::lock_guard<std::mutex> trava(m_estado->trava);
            m_estado->signedInfo = signedInfo;
            m_estado->entregue = true;
        }
        m_estado->chegou.notify_one();
    }
    QByteArray Valor()
    {
        m_lido = true;
        if (!m_estado->tomada.exchange(true))
            return m_ssl->CalcHash(m_estado->signedInfo, dgstSHA1, outBase64, true);
        return m_resultado.get();
    }

private:
    struct TEstado {
        std::mutex trava;
        std::condition_variable chegou;
        bool entregue = false;
        bool desistiu = false;
        std::atomic<bool> tomada{false};
        QByteArray signedInfo;
        std::promise<QByteArray> valor;
    };
    explicit TAssinaturaAoLado(TDFeSSL& ssl) : m_ssl(&ssl), m_estado(std::make_shared<TEstado>())
    {
        m_resultado = m_estado->valor.get_future();
    }
    TDFeSSL* m_ssl;
    std::shared_ptr<TEstado> m_estado;
    std::future<QByteArray> m_resultado;
    bool m_lido = false;
};
} // namespace

// The enveloped signature of the template: the reference's canonical XML digested, SignedInfo
// canonicalised and signed by the certificate back end (RSA PKCS#1 v1.5 over SHA-1, the key where
// it lives: file or token). The canonical forms are libxml2's, the ones xmlsec itself produces;
// the template must ask for exactly the algorithms of the fiscal documents.
// With the template's place known (inicioModelo to fimModelo, the only old Signatures gone from
// the text already) and a UTF-8 text without character references, the signed Signature is written in the template's place and
// every other byte is handed out as it came: the digest is of those very bytes, so only the
// signature value needs the check, against the certificate written. Otherwise the whole tree is
// written out again and xmlsec verifies the text handed out.
QByteArray TDFeSSLXmlSignXmlSec::AssinarDocumento(const QByteArray& xml, qsizetype inicioModelo, qsizetype fimModelo,
                                                  const QString& docElement, const QString& infElement)
{
    if (xml.trimmed().isEmpty())
        return {};
    GarantirBiblioteca();
    m_ssl.SSLCryptClass().CarregarCertificadoSeNecessario();

    guardaAssinado(nullptr, {});
    if (!m_leitor)
        m_leitor = xmlNewParserCtxt();
    TDocXml d;
    // With a validation to be made, the thread that computes the signature meanwhile (a key of a
    // file only: a token's may ask for its PIN, which only the program's own thread shows).
    std::optional<TAssinaturaAoLado> aoLado = !m_schemaAntecipado.isEmpty() && m_ssl.SSLCryptLib() == cryOpenSSL
                                                  ? TAssinaturaAoLado::Inicia(m_ssl)
                                                  : std::nullopt;
    d.doc = m_leitor ? xmlCtxtReadMemory(m_leitor, xml.constData(), static_cast<int>(xml.size()), nullptr, nullptr,
                                         kOpcoesLeitura)
                     : LerXml(xml);
    if (!d.doc)
        throw EZvDFeException(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
    RecusarDocType(d.doc);
    int removidas = 0;
    xmlNodePtr assinatura = AssinadorModeloNovo(d.doc, docElement, removidas);

    xmlNodePtr info = FilhoDSig(assinatura, "SignedInfo");
    xmlNodePtr canon = FilhoDSig(info, "CanonicalizationMethod");
    xmlNodePtr metodo = FilhoDSig(info, "SignatureMethod");
    xmlNodePtr ref = FilhoDSig(info, "Reference");
    xmlNodePtr resumo = FilhoDSig(ref, "DigestMethod");
    xmlNodePtr valorResumo = FilhoDSig(ref, "DigestValue");
    xmlNodePtr valorAssinatura = FilhoDSig(assinatura, "SignatureValue");
    bool conhecido = canon && Atributo(canon, "Algorithm") == kC14N && metodo && Atributo(metodo, "Algorithm") == kRsaSha1
                     && resumo && Atributo(resumo, "Algorithm") == kSha1 && valorResumo && valorAssinatura;
    if (xmlNodePtr transf = FilhoDSig(ref, "Transforms"))
        for (xmlNodePtr c = transf->children; c && conhecido; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                conhecido = NoConfere(c, "Transform")
                            && (Atributo(c, "Algorithm") == kEnveloped || Atributo(c, "Algorithm") == kC14N);
    for (xmlNodePtr c = ref ? ref->next : nullptr; c && conhecido; c = c->next)
        conhecido = !NoConfere(c, "Reference");
    if (!conhecido)
        throw EZvDFeException(s("Erro: A Assinatura pede algoritmos que este assinador não faz"));

    // The reference is the signed element's own Id (in the element that holds the template, as an
    // envelope holds several): the first Id of the text (which the template took) may be another
    // element's.
    TVisiveis alvo{nullptr, assinatura};
    if (!infElement.isEmpty()) {
        xmlNodePtr inf = PrimeiroElemento(assinatura->parent->children, SemPrefixo(infElement));
        if (!inf)
            inf = PrimeiroElemento(xmlDocGetRootElement(d.doc), SemPrefixo(infElement));
        if (!inf)
            throw EZvDFeException(s("Erro: Falha ao localizar o nó Raiz"));
        const QByteArray id = Atributo(inf, m_ssl.AtributoId.constData());
        if (!id.isEmpty()) {
            xmlSetProp(ref, BAD_CAST "URI", BAD_CAST("#" + id).constData());
            alvo.raiz = inf;
        }
    }
    // "#Id": the element of that Id; empty: the whole document. The Ids are registered only when
    // the reference must be looked up by them (the tree stays as a reading of the text would be).
    const QByteArray uri = Atributo(ref, "URI");
    const bool porIds = !uri.isEmpty() && !alvo.raiz;
    if (porIds) {
        RegistrarIds(d.doc, m_ssl.AtributoId);
        xmlAttrPtr id = uri.startsWith('#') ? xmlGetID(d.doc, BAD_CAST uri.constData() + 1) : nullptr;
        if (!id || !id->parent)
            throw EZvDFeException(s("Erro: Falha ao localizar o elemento da Referência ") + QString::fromUtf8(uri));
        alvo.raiz = id->parent;
    }
    const QByteArray digest = ResumoCanonico(d.doc, Visivel, &alvo);
    xmlNodeSetContent(valorResumo, BAD_CAST digest.constData());
    const QByteArray signedInfo = SignedInfoCanonico(info);
    // The X509Certificate placeholder gets the loaded certificate (KeyInfo is not signed).
    const QByteArray certificado = m_ssl.GetDadosCertificado().DERBase64;
    if (xmlNodePtr x509 = FilhoDSig(FilhoDSig(FilhoDSig(assinatura, "KeyInfo"), "X509Data"), "X509Certificate"))
        xmlNodeSetContent(x509, BAD_CAST certificado.constData());

    // Character references are written out as the characters they stand for, as a text written
    // anew has them: such a text goes the long way.
    const bool utf8 = d.doc->encoding && xmlStrcasecmp(d.doc->encoding, BAD_CAST "UTF-8") == 0;
    if (inicioModelo >= 0 && removidas == 0 && (utf8 || !d.doc->encoding) && ZvUtil::FindBytes(xml, "&#") < 0) {
        const auto escreve = [&] {
            xmlBufferPtr b = xmlBufferCreate();
            if (!b || xmlNodeDump(b, d.doc, assinatura, 0, 0) < 0) {
                xmlBufferFree(b);
                throw EZvDFeException(s("Erro: Falha ao canonizar o XML"));
            }
            const QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
            xmlBufferFree(b);
            return r;
        };
        // With a validation asked for, the tree is validated while that thread computes the
        // signature, SignatureValue holding meanwhile a stand-in of the value's length (Base64 of
        // as many zero bytes as the key's signature): the schema reads both alike, as Base64.
        if (porIds)
            aoLado.reset();
        if (aoLado)
            aoLado->Entrega(signedInfo);
        std::optional<TValidacaoFeita> validacao;
        QByteArray substituto;
        if (aoLado)
            if (EVP_PKEY* chave = chaveDoCertificado(certificado); chave && EVP_PKEY_get_size(chave) > 0) {
                substituto = QByteArray(EVP_PKEY_get_size(chave), '\0').toBase64();
                xmlNodeSetContent(valorAssinatura, BAD_CAST substituto.constData());
                validacao = validaAntecipado(d.doc);
            }
        const QByteArray valor = aoLado ? aoLado->Valor() : m_ssl.CalcHash(signedInfo, dgstSHA1, outBase64, true);
        if (validacao)
            validacao->vale = valor.size() == substituto.size();
        xmlNodeSetContent(valorAssinatura, BAD_CAST valor.constData());
        const QByteArray escrita = escreve();
        try {
            ConfereValorAssinatura(signedInfo, valor, chaveDoCertificado(certificado));
        } catch (const EZvDFeException& e) {
            throw EZvDFeException(s("Erro: A Assinatura gerada não confere: ") + e.Mensagem());
        }
        const QByteArray assinado = xml.first(inicioModelo) + escrita + xml.sliced(fimModelo);
        if (!porIds) {
            guardaAssinado(d.doc, assinado);
            d.doc = nullptr;
            m_validacao = std::move(validacao);
        }
        return assinado;
    }

    const QByteArray valor = m_ssl.CalcHash(signedInfo, dgstSHA1, outBase64, true);
    xmlNodeSetContent(valorAssinatura, BAD_CAST valor.constData());

    // Written back in UTF-8 whatever the input declared: left to itself libxml2 writes a text
    // without an encoding declaration with every accented letter as a character reference, and
    // the document's own texts would no longer read as they were typed. The declaration it adds
    // goes when the input had no UTF-8 one (the clean-up keeps only that kind).
    xmlChar* buf = nullptr;
    int tam = 0;
    xmlDocDumpMemoryEnc(d.doc, &buf, &tam, utf8 ? reinterpret_cast<const char*>(d.doc->encoding) : "UTF-8");
    QByteArray saida(reinterpret_cast<const char*>(buf), tam);
    xmlFree(buf);
    if (!ZvUtil::HasUtf8Declaration(xml))
        saida = ZvUtil::RemoveXmlDeclaration(saida);
    const QByteArray assinado = NormalizarXmlAssinado(saida, certificado);
    // Checked by xmlsec itself on the text handed out: a signature that would not verify there
    // is a failure here, not a document the authority rejects later.
    QString erro;
    if (!AssinadorVerifica(assinado, erro, infElement, {}, {}, false, m_ssl.AtributoId))
        throw EZvDFeException(s("Erro: A Assinatura gerada não confere: ") + erro);
    return assinado;
}

bool TDFeSSLXmlSignXmlSec::VerificarAssinatura(const QByteArray& conteudoXML, QString& msgErro,
                                               const QString& infElement, const QString& signatureNode,
                                               const QString&)
{
    return AssinadorVerifica(conteudoXML, msgErro, infElement, signatureNode, m_ssl.ArquivoCertificadosConfiaveis, true,
                             m_ssl.AtributoId);
}

namespace {
// The DigestValue that a signature of infNFe gets (Base64 SHA-1 of its canonical form): it
// depends on the text alone, not on the key, so the NFC-e supplement can carry it before signing.
QByteArray AssinadorDigestInfNFe(const QByteArray& xml)
{
    TDFeSSLXmlSignXmlSec::GarantirBiblioteca();
    TDocXml d;
    d.doc = LerXml(xml);
    if (!d.doc || !xmlDocGetRootElement(d.doc))
        throw EZvDFeException(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
    RecusarDocType(d.doc);
    TVisiveis alvo{PrimeiroElemento(xmlDocGetRootElement(d.doc), "infNFe"), nullptr};
    if (!alvo.raiz)
        throw EZvDFeException(s("Erro: Falha ao localizar o nó Raiz"));
    return ResumoCanonico(d.doc, Visivel, &alvo);
}
} // namespace

QByteArray AssinarNFe(TDFeSSL& ssl, const QByteArray& xmlNFe, const TSuplementoNFe& infNFeSupl,
                      const QString& arqSchema)
{
    // Said for this signing only.
    struct TAntecipa {
        TDFeSSLXmlSignClass& assinador;
        explicit TAntecipa(TDFeSSLXmlSignClass& a, const QString& schema) : assinador(a) { a.AnteciparValidacao(schema); }
        ~TAntecipa() { assinador.AnteciparValidacao({}); }
    } antecipa(ssl.SSLXmlSignClass(), arqSchema);
    QByteArray xml = XmlSemQuebrasDeLinha(xmlNFe);
    QByteArray digest;
    if (infNFeSupl) {
        digest = AssinadorDigestInfNFe(xml);
        const QByteArray supl = XmlSemQuebrasDeLinha(infNFeSupl(digest));
        if (!supl.startsWith("<infNFeSupl") || !supl.endsWith("</infNFeSupl>"))
            throw EZvDFeException(s("Erro: O suplemento da NFC-e deve ser o elemento infNFeSupl"));
        const qsizetype antigo = ZvUtil::FindBytes(xml, "<infNFeSupl");
        if (antigo >= 0) {
            const qsizetype fim = ZvUtil::FindBytes(xml, "</infNFeSupl>", antigo);
            if (fim < 0)
                throw EZvDFeException(s("Não encontrei final do elemento: </infNFeSupl>"));
            xml.remove(antigo, fim + 13 - antigo);
        }
        const qsizetype p = ZvUtil::FindBytes(xml, "</infNFe>");
        if (p < 0)
            throw EZvDFeException(s("Não encontrei final do elemento: </infNFe>"));
        xml.insert(p + 9, supl);
    }
    const QByteArray assinado = ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));

    // infNFe, then the supplement when there is one, then the Signature, the last child of NFe.
    const qsizetype fimInf = ZvUtil::FindBytes(assinado, "</infNFe>");
    const qsizetype supl = ZvUtil::FindBytes(assinado, "<infNFeSupl");
    const qsizetype assinatura = assinado.lastIndexOf("<Signature ");
    const bool emOrdem = fimInf >= 0 && assinatura > fimInf && (supl < 0 || (supl > fimInf && supl < assinatura))
                         && ZvUtil::FindBytes(assinado, "</NFe>", assinatura) >= 0;
    if (!emOrdem)
        throw EZvDFeException(s("Erro: A NF-e assinada não tem infNFe, infNFeSupl e Signature nesta ordem"));
    // The QR code carries the digest of the signature: both must be the same.
    if (infNFeSupl
        && ZvUtil::ReadPlainXmlTag(QString::fromLatin1(assinado), QStringLiteral("DigestValue")).toLatin1() != digest)
        throw EZvDFeException(s("Erro: O DigestValue do QR-Code não confere com o da Assinatura"));
    return assinado;
}
