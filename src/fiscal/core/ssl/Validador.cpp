// Schema validation of TDFeSSLXmlSignXmlSec with libxml2: the document is read without network,
// entity substitution or DTD loading; the schema (ours) and the schemas it imports are read from
// files only.
#include "fiscal/core/ssl/Assinador.h"

#include "shell/Utf8.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

// Returns true only when libxml2 validates the document with result 0. On failure msgErro holds
// the reason, and each exit frees the documents opened up to that point.
bool TDFeSSLXmlSignXmlSec::Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro)
{
    msgErro.clear();
    GarantirBiblioteca();
    xmlResetLastError();
    // The parser takes the raw bytes, so the encoding comes from the XML declaration itself.
    // Malformed or empty input ends in the "unable to parse" answer below.
    xmlDocPtr doc = xmlReadMemory(conteudoXML.constData(), static_cast<int>(conteudoXML.size()), nullptr, nullptr,
                                  XML_PARSE_NONET);
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc)
            xmlFreeDoc(doc);
        msgErro = QStringLiteral("Erro: unable to parse");
        return false;
    }
    // The DOCTYPE is refused before the schema is even opened, so a document that declares its own
    // entities never reaches validation.
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        msgErro = s("Erro: XML com DOCTYPE não é aceito");
        return false;
    }
    xmlDocPtr schemaDoc = xmlReadFile(QFile::encodeName(arqSchema).constData(), nullptr, XML_PARSE_NONET);
    if (!schemaDoc) {
        xmlFreeDoc(doc);
        msgErro = s("Erro: Schema não pode ser carregado ou está corrompido");
        return false;
    }
    bool valido = false;
    // Each step runs only if the one before gave a result, so the pointers after a failed step
    // stay null and the cleanup can test them.
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewDocParserCtxt(schemaDoc);
    xmlSchemaPtr schema = nullptr;
    xmlSchemaValidCtxtPtr vctx = nullptr;
    if (!pctx) {
        msgErro = QStringLiteral("Erro: unable to create a parser context for the schema");
    } else if (!(schema = xmlSchemaParse(pctx))) {
        msgErro = QStringLiteral("Error: the schema itself is not valid");
    } else if (!(vctx = xmlSchemaNewValidCtxt(schema))) {
        msgErro = QStringLiteral("Error: unable to create a validation context for the schema");
    } else {
        // Drops whatever parsing the schema left behind, so that the error read below belongs to
        // the validation.
        xmlResetLastError();
        // libxml2 answers 0 for valid, a positive code for an invalid document and -1 for an
        // internal error; the last two both count as invalid.
        valido = xmlSchemaValidateDoc(vctx, doc) == 0;
        if (!valido) {
            const xmlError* e = xmlGetLastError();
            // With several violations only the last one is reported, as its number and text, for
            // example "1871 - Element ...". The trim removes the line break that libxml2 puts at
            // the end.
            msgErro = e ? QString::number(e->code) + QStringLiteral(" - ") + QString::fromUtf8(e->message).trimmed()
                        : QStringLiteral("Erro: documento inválido");
        }
    }
    // Freed in reverse order of creation, because the validation context refers to the schema. The
    // parser context does not own schemaDoc, so that document is freed separately.
    if (vctx)
        xmlSchemaFreeValidCtxt(vctx);
    if (schema)
        xmlSchemaFree(schema);
    if (pctx)
        xmlSchemaFreeParserCtxt(pctx);
    xmlFreeDoc(schemaDoc);
    xmlFreeDoc(doc);
    return valido;
}
