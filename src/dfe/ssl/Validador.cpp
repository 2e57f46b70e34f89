// Schema validation of TDFeSSLXmlSignXmlSec with libxml2: the document is read without network,
// entity substitution or DTD loading; the schema (ours) and the schemas it imports are read from
// files only. A parsed schema is kept for the process and parsed again only when its file or a
// schema it includes or imports changes: parsing the NF-e schema set costs many times the
// validation of a document.
#include "dfe/ssl/Assinador.h"

#include "core/Utf8.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

namespace {
struct TSchemaLido {
    xmlSchemaPtr schema = nullptr;
    QStringList arquivos; // the schema's own file and those it reads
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

// The schema files a schema reads: itself and, through its includes and imports, the files
// beside it they name, and theirs in turn. Only these are looked at for changes: a package's
// folder holds a hundred schemas, and looking at all of them for every document cost a good part
// of its validation.
QStringList arquivosDoSchema(const QString& arqSchema)
{
    static const QRegularExpression local(QStringLiteral("schemaLocation\\s*=\\s*[\"']([^\"']+)[\"']"));
    QStringList arquivos{QFileInfo(arqSchema).absoluteFilePath()};
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        QFile f(arquivos.at(i));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        const QDir pasta = QFileInfo(arquivos.at(i)).absoluteDir();
        for (auto m = local.globalMatch(texto); m.hasNext();) {
            const QString nome = m.next().captured(1);
            if (nome.contains(QLatin1String("://")))
                continue;
            const QString caminho = QFileInfo(pasta.filePath(nome)).absoluteFilePath();
            if (!arquivos.contains(caminho))
                arquivos << caminho;
        }
    }
    return arquivos;
}

// The latest change and the total size of those files.
std::pair<QDateTime, qint64> estadoDosArquivos(const QStringList& arquivos)
{
    QDateTime alterado;
    qint64 tamanho = 0;
    for (const QString& a : arquivos) {
        const QFileInfo f(a);
        alterado = std::max(alterado, f.lastModified());
        tamanho += f.exists() ? f.size() : -1;
    }
    return {alterado, tamanho};
}

// The parsed schema of the file, from the kept ones when neither it nor the schemas beside it
// changed; null with msgErro filled when it cannot be read or is not a valid schema.
std::shared_ptr<TSchemaLido> SchemaDoArquivo(const QString& arqSchema, QString& msgErro)
{
    const QFileInfo info(arqSchema);
    const QString chave = info.absoluteFilePath();
    std::shared_ptr<TSchemaLido> guardado;
    {
        std::lock_guard<std::mutex> trava(TravaSchemas());
        guardado = SchemasLidos().value(chave);
    }
    if (guardado) {
        const auto [alterado, tamanho] = estadoDosArquivos(guardado->arquivos);
        if (guardado->alterado == alterado && guardado->tamanho == tamanho)
            return guardado;
    }
    const QStringList arquivos = arquivosDoSchema(arqSchema);
    const auto [alterado, tamanho] = estadoDosArquivos(arquivos);
    xmlDocPtr schemaDoc = xmlReadFile(QFile::encodeName(arqSchema).constData(), nullptr, XML_PARSE_NONET);
    if (!schemaDoc) {
        msgErro = s("Erro: Schema não pode ser carregado ou está corrompido");
        return {};
    }
    auto lido = std::make_shared<TSchemaLido>();
    lido->arquivos = arquivos;
    lido->alterado = alterado;
    lido->tamanho = tamanho;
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

// The tree against the schema: valid, or the validator's first finding.
std::pair<bool, QString> validaArvore(xmlDocPtr doc, xmlSchemaPtr schema)
{
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    if (!vctx)
        return {false, QStringLiteral("Error: unable to create a validation context for the schema")};
    xmlResetLastError();
    const bool valido = xmlSchemaValidateDoc(vctx, doc) == 0;
    QString msgErro;
    if (!valido) {
        const xmlError* e = xmlGetLastError();
        msgErro = e ? QString::number(e->code) + QStringLiteral(" - ") + QString::fromUtf8(e->message).trimmed()
                    : s("Erro: documento inválido");
    }
    xmlSchemaFreeValidCtxt(vctx);
    return {valido, msgErro};
}

} // namespace

std::optional<TDFeSSLXmlSignXmlSec::TValidacaoFeita> TDFeSSLXmlSignXmlSec::validaAntecipado(xmlDocPtr doc)
{
    if (!QFileInfo::exists(m_schemaAntecipado))
        return std::nullopt;
    QString erro;
    const std::shared_ptr<TSchemaLido> lido = SchemaDoArquivo(m_schemaAntecipado, erro);
    if (!lido)
        return std::nullopt;
    TValidacaoFeita v;
    v.arqSchema = m_schemaAntecipado;
    v.schema = lido;
    std::tie(v.valido, v.mensagem) = validaArvore(doc, lido->schema);
    return v;
}

bool TDFeSSLXmlSignXmlSec::Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro)
{
    msgErro.clear();
    GarantirBiblioteca();
    xmlResetLastError();
    const bool doAssinado = m_docAssinado && conteudoXML == m_textoAssinado;
    // The text just signed, against the schema it was validated against while it was signed:
    // that answer, when the schema's files are still the ones read then.
    if (doAssinado && m_validacao && m_validacao->vale && m_validacao->arqSchema == arqSchema) {
        const TValidacaoFeita feita = *m_validacao;
        const std::shared_ptr<TSchemaLido> lido = SchemaDoArquivo(arqSchema, msgErro);
        if (!lido || lido == feita.schema) {
            guardaAssinado(nullptr, {});
            if (lido)
                msgErro = feita.mensagem;
            return lido && feita.valido;
        }
    }
    // The text this signer has just handed out is its tree already (read by the same options).
    xmlDocPtr doc = nullptr;
    if (doAssinado) {
        doc = m_docAssinado;
        m_docAssinado = nullptr;
        m_textoAssinado.clear();
        m_validacao.reset();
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
    const auto [valido, mensagem] = validaArvore(doc, lido->schema);
    msgErro = mensagem;
    xmlFreeDoc(doc);
    return valido;
}
