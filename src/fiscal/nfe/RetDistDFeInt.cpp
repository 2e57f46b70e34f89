/*
 * Parses a distribution reply into its header fields and a list of decoded documents.
 * LerXMLFromFile loads the bytes into Leitor and hands over to LerXml, which can also be called
 * directly once Leitor.Arquivo is filled. LerXml reads the header, then walks the docZip groups,
 * decodes their content and reads the summary or event found inside with a second reader.
 */
#include "fiscal/nfe/RetDistDFeInt.h"

#include "fiscal/core/RotinasXml.h"
#include "fiscal/core/ZvDFeException.h"

#include <QFile>

using zvConversao::TpcnTipoCampo;

namespace {

QString retDistTexto(TLeitor& l, const char* tag)
{
    return l.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag)).toString();
}

const QByteArray kRetDistDeclaracao = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A group that already starts with a declaration is returned as it is, so the declaration is not
// doubled. Callers test for an empty group first, since that would yield a bare declaration.
QByteArray retDistComDeclaracao(const QByteArray& grupo)
{
    return grupo.startsWith("<?xml") ? grupo : kRetDistDeclaracao + grupo;
}

} // namespace

bool TRetDistDFeInt::LerXml()
{
    // Copied before the root is checked, so XML holds the input even when the method returns
    // false.
    XML = Leitor.Arquivo;
    if (Leitor.rExtrai(1, QStringLiteral("retDistDFeInt")).isEmpty())
        return false;
    versao = Leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("retDistDFeInt")).toString();
    tpAmb = retDistTexto(Leitor, "tpAmb");
    verAplic = retDistTexto(Leitor, "verAplic");
    cStat = Leitor.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = retDistTexto(Leitor, "xMotivo");
    ultNSU = retDistTexto(Leitor, "ultNSU");
    maxNSU = retDistTexto(Leitor, "maxNSU");

    // The scan position is carried from one call to the next. The loop stops on an empty group or
    // a negative position; since the position is tested at the top, a group returned along with a
    // negative one is still processed.
    qsizetype de = 0;
    while (de >= 0) {
        const QByteArray grupo = Leitor.rExtraiProximo(2, QStringLiteral("docZip"), de);
        if (grupo.isEmpty())
            break;
        TdocZipCollectionItem item;
        item.NSU = Leitor.rAtributo(QStringLiteral("NSU"), QStringLiteral("docZip")).toString();
        const int sch = zvConversaoNFe::StrToSchemaNFe(
            Leitor.rAtributo(QStringLiteral("schema"), QStringLiteral("docZip")).toString());
        // An unrecognised schema does not reject the document: it is marked schErro and still
        // decoded and listed.
        item.schema = sch < 0 ? zvConversaoNFe::TSchemaNFe::schErro : static_cast<zvConversaoNFe::TSchemaNFe>(sch);

        // Cuts out the text between the opening and closing tags. For <docZip
        // NSU="1">QUJD</docZip>, ini is 15 and fim is 20, so four characters are taken from
        // position 16: "QUJD", which decodes to "ABC".
        const qsizetype ini = grupo.indexOf('>');
        const qsizetype fim = grupo.lastIndexOf("</");
        const QByteArray base64 = grupo.mid(ini + 1, fim - ini - 1).trimmed();
        // Without the abort flag Qt skips illegal characters and returns damaged bytes. With it,
        // surrounding whitespace would also be an error, hence the trim above.
        const auto dec = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!dec)
            throw EZvDFeException(QStringLiteral("Conteúdo Base64 inválido no documento NSU %1").arg(item.NSU));
        item.InfZip = ZvUtil::TextFromBytes(*dec);

        // A separate reader leaves the outer one on the reply, which the loop still has to scan.
        TLeitor doc;
        doc.Arquivo = item.InfZip;
        const QByteArray res = doc.rExtrai(1, QStringLiteral("resNFe"));
        // Summary and event are looked for independently. A document with neither is still
        // appended, with InfZip filled and XML empty.
        if (!res.isEmpty()) {
            item.XML = retDistComDeclaracao(res);
            item.resNFe.chNFe = retDistTexto(doc, "chNFe");
            item.resNFe.CNPJCPF = retDistTexto(doc, "CNPJ");
            // The party is identified by CNPJ or CPF; both share one field, and CPF is read when
            // no CNPJ is found.
            if (item.resNFe.CNPJCPF.isEmpty())
                item.resNFe.CNPJCPF = retDistTexto(doc, "CPF");
            item.resNFe.xNome = retDistTexto(doc, "xNome");
            item.resNFe.IE = retDistTexto(doc, "IE");
            item.resNFe.digVal = retDistTexto(doc, "digVal");
            item.resNFe.nProt = retDistTexto(doc, "nProt");
        }
        const QByteArray ev = doc.rExtrai(1, QStringLiteral("resEvento"));
        if (!ev.isEmpty()) {
            item.XML = retDistComDeclaracao(ev);
            item.resEvento.cOrgao = doc.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("cOrgao")).toInt();
            item.resEvento.CNPJCPF = retDistTexto(doc, "CNPJ");
            if (item.resEvento.CNPJCPF.isEmpty())
                item.resEvento.CNPJCPF = retDistTexto(doc, "CPF");
            item.resEvento.chNFe = retDistTexto(doc, "chNFe");
            bool okTipo = false;
            const auto tipo = zvConversao::StrToTpEvento(okTipo, retDistTexto(doc, "tpEvento"));
            if (okTipo)
                item.resEvento.tpEvento = tipo;
            item.resEvento.nSeqEvento = doc.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("nSeqEvento")).toInt();
            item.resEvento.xEvento = retDistTexto(doc, "xEvento");
            item.resEvento.nProt = retDistTexto(doc, "nProt");
        }
        docZip.append(item);
    }
    return true;
}

// A file that cannot be opened, for whatever reason, raises; a readable file with another root
// gives false from LerXml.
bool TRetDistDFeInt::LerXMLFromFile(const QString& CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvDFeException(QStringLiteral("Arquivo não encontrado: %1").arg(CaminhoArquivo));
    Leitor.Arquivo = f.readAll();
    return LerXml();
}
