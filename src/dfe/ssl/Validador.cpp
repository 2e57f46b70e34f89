// Schema validation of TDFeSSLXmlSignXmlSec with libxml2: the document is read without network,
// entity substitution or DTD loading; the schema (ours) and the schemas it imports are read from
// files only. A parsed schema is kept for the process and parsed again only when its file
// changes: parsing the NF-e schema set costs many times the validation of a document.
#include "dfe/ssl/Assinador.h"

#include "core/Utf8.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <mutex>

namespace {
struct TSchemaLido {
    xmlSchemaPtr schema = nullptr;
    QDateTime alterado;
    qint64 tamanho = -1;
    ~TSchemaLido()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
};

std::mutex& TravaSchemas()
{
    static std::mutex m;
    return m;
}

QHash<QString, std::shared_ptr<TSchemaLido>>& SchemasLidos()
{
    static QHash<QString, std::shared_ptr<TSchemaLido>> h;
    return h;
}

// The parsed schema of the file, from the kept ones when the file is unchanged; null with msgErro
// filled when it cannot be read or is not a valid schema.
std::shared_ptr<TSchemaLido> SchemaDoArquivo(const QString& arqSchema, QString& msgErro)
{
    const QFileInfo info(arqSchema);
    const QString chave = info.absoluteFilePath();
    {
        std::lock_guard<std::mutex> trava(TravaSchemas());
        const auto it = SchemasLidos().constFind(chave);
        if (it != SchemasLidos().constEnd() && (*it)->alterado == info.lastModified() && (*it)->tamanho == info.size())
            return *it;
    }
    xmlDocPtr schemaDoc = xmlReadFile(QFile::encodeName(arqSchema).constData(), nullptr, XML_PARSE_NONET);
    if (!schemaDoc) {
        msgErro = s("Erro: Schema não pode ser carregado ou está corrompido");
        return {};
    }
    auto lido = std::make_shared<TSchemaLido>();
    lido->alterado = info.lastModified();
    lido->tamanho = info.size();
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewDocParserCtxt(schemaDoc);
    if (!pctx)
        msgErro = QStringLiteral("Erro: unable to create a parser context for the schema");
    else if (!(lido->schema = xmlSchemaParse(pctx)))
        msgErro = QStringLiteral("Error: the schema itself is not valid");
    if (pctx)
        xmlSchemaFreeParserCtxt(pctx);
    xmlFreeDoc(schemaDoc);
    if (!lido->schema)
        return {};
    std::lock_guard<std::mutex> trava(TravaSchemas());
    SchemasLidos().insert(chave, lido);
    return lido;
}
} // namespace

bool TDFeSSLXmlSignXmlSec::Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro)
{
    msgErro.clear();
    GarantirBiblioteca();
    xmlResetLastError();
    // The text this signer has just handed out is its tree already (read by the same options).
    xmlDocPtr doc = nullptr;
    if (m_docAssinado && conteudoXML == m_textoAssinado) {
        doc = m_docAssinado;
        m_docAssinado = nullptr;
        m_textoAssinado.clear();
    } else {
        doc = xmlReadMemory(conteudoXML.constData(), static_cast<int>(conteudoXML.size()), nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_COMPACT);
    }
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc)
            xmlFreeDoc(doc);
        msgErro = QStringLiteral("Erro: unable to parse");
        return false;
    }
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        msgErro = s("Erro: XML com DOCTYPE não é aceito");
        return false;
    }
    const std::shared_ptr<TSchemaLido> lido = SchemaDoArquivo(arqSchema, msgErro);
    if (!lido) {
        xmlFreeDoc(doc);
        return false;
    }
    bool valido = false;
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(lido->schema);
    if (!vctx) {
        msgErro = QStringLiteral("Error: unable to create a validation context for the schema");
    } else {
        xmlResetLastError();
        valido = xmlSchemaValidateDoc(vctx, doc) == 0;
        if (!valido) {
            const xmlError* e = xmlGetLastError();
            msgErro = e ? QString::number(e->code) + QStringLiteral(" - ") + QString::fromUtf8(e->message).trimmed()
                        : s("Erro: documento inválido");
        }
        xmlSchemaFreeValidCtxt(vctx);
    }
    xmlFreeDoc(doc);
    return valido;
}
