// The distribution request against the authority's schema, NSUs kept as 15-digit text, and the
// reply with its gzip documents inflated (made by the real gzip tool).
#include "NFeExemplo.h"
#include "fiscal/nfe/DistDFeInt.h"
#include "fiscal/nfe/RetDistDFeInt.h"

#include "core/Codificacao.h"
#include "fiscal/core/ZvDFeException.h"
#include "fiscal/core/ssl/DFeSSL.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Requests are built with TDistDFeInt and validated against the schema, while hand-written replies
// go through TRetDistDFeInt and the parsed fields are compared. distMensagem prepares a generated
// request for validation, and distGzip compresses the payloads that the replies carry. The
// compression is done by an external gzip process, so the expected bytes do not depend on the
// project's own code, but gzip must be on the PATH wherever the tests run. The tests share no
// state: each builds its own objects.
QByteArray distGzip(const QByteArray& dados)
{
    QProcess p;
    // With -c the result goes to standard output, where readAllStandardOutput collects it; -n
    // keeps name and time out of the header, so equal input gives equal bytes.
    p.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    p.write(dados);
    // Closing the channel signals end of input. Without it gzip would keep waiting for data, and
    // waitForFinished(-1), which has no time limit, would never return.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

// The message without the service call's wrapper, as the schema sees it.
QByteArray distMensagem(const QByteArray& xml)
{
    QByteArray m = xml;
    m.replace("<nfeDadosMsg>", "").replace("</nfeDadosMsg>", "");
    // The generated bytes are in Windows-1252, so they are converted before the validator reads
    // them as UTF-8; an accented letter passed through raw would be malformed.
    return Codificacao::DeWindows1252(m).toUtf8();
}

} // namespace

TEST(DistDFeInt, NSUKeptAsFifteenDigits)
{
    struct Caso { const char* nsu; const char* esperado; bool ok; };
    // Accepted values are padded on the left, and an empty one counts as zero. Refused ones, such
    // as 16 digits or a letter, must come back unchanged with ok false, neither cut nor padded.
    const Caso casos[] = {
        {"123", "000000000000123", true},
        {"", "000000000000000", true},
        {"999999999999999", "999999999999999", true},
        {"4294967296", "000004294967296", true}, // past 32 bits
        {"1234567890123456", "1234567890123456", false},
        {"12a", "12a", false},
    };
    for (const Caso& c : casos) {
        // Starting from false means the accepted rows pass only if the call itself sets the flag.
        bool ok = false;
        EXPECT_EQ(TDistDFeInt::NSUComZeros(QString::fromLatin1(c.nsu), ok), QString::fromLatin1(c.esperado)) << c.nsu;
        EXPECT_EQ(ok, c.ok) << c.nsu;
    }
}

TEST(DistDFeInt, EachQueryValidatesAgainstTheSchema)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    const QString schema = PastaSchemasNFe() + QStringLiteral("/distDFeInt_v1.01.xsd");
    struct Caso { const char* nsu; const char* ch; const char* ult; const char* grupo; };
    // The rows fix which field decides the query: NSU wins over the key and ultNSU, and the key
    // wins over ultNSU. The first row fills all three, yet 123 must go out as consNSU
    // 000000000000123. With all three empty the request is a distNSU starting at zero.
    const Caso casos[] = {
        {"123", "43241111222333000181550010001234561102030402", "5", "<consNSU><NSU>000000000000123</NSU></consNSU>"},
        {"", "43241111222333000181550010001234561102030402", "5",
         "<consChNFe><chNFe>43241111222333000181550010001234561102030402</chNFe></consChNFe>"},
        {"", "", "987654321012345", "<distNSU><ultNSU>987654321012345</ultNSU></distNSU>"},
        {"", "", "", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
    };
    for (const Caso& c : casos) {
        TDistDFeInt d;
        // The punctuation is deliberate: the schema accepts digits only, so validation passes only
        // if generation strips it.
        d.CNPJCPF = QStringLiteral("11.222.333/0001-81");
        d.cUFAutor = 43;
        d.NSU = QString::fromLatin1(c.nsu);
        d.chNFe = QString::fromLatin1(c.ch);
        d.ultNSU = QString::fromLatin1(c.ult);
        EXPECT_TRUE(d.GerarXML()) << d.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QByteArray xml = d.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.startsWith("<nfeDadosMsg><distDFeInt")) << xml.toStdString();
        EXPECT_TRUE(xml.contains(c.grupo)) << xml.toStdString();
        QString msg;
        EXPECT_TRUE(ssl.Validar(distMensagem(xml), schema, msg)) << msg.toStdString() << xml.toStdString();
    }

    // The NSU is one digit over the limit, and cUFAutor is never set. Generation must report
    // failure, and the unset state must leave no tag behind.
    TDistDFeInt semUF;
    semUF.CNPJCPF = QStringLiteral("11222333000181");
    semUF.NSU = QStringLiteral("1234567890123456");
    EXPECT_FALSE(semUF.GerarXML());
    EXPECT_FALSE(semUF.Gerador.ArquivoFormatoXML.contains("cUFAutor"));
}

TEST(RetDistDFeInt, Cstat138InflatesEachDocument)
{
    // The issuer is identified by a CPF here, so the check on CNPJCPF below covers filling that
    // field from the CPF tag.
    const QByteArray resNFe =
        "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
        "<chNFe>43241111222333000181550010001234561102030402</chNFe><CPF>12345678909</CPF>"
        "<xNome>Auto Pecas Sul</xNome><IE>1234567</IE><nProt>143240000000001</nProt></resNFe>";
    const QByteArray resEvento =
        "<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>43</cOrgao>"
        "<CNPJ>11222333000181</CNPJ><chNFe>43241111222333000181550010001234561102030402</chNFe>"
        "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
        "<nProt>143240000000002</nProt></resEvento>";
    // Both document numbers lie past 32 bits (4294967296 is 2 to the power 32), so a narrow
    // integer anywhere on the way would show. Each payload is gzip data in base64, as docZip
    // carries it.
    const QByteArray reply =
        "<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1.0</verAplic><cStat>138</cStat>"
        "<xMotivo>Documento localizado</xMotivo><dhResp>2024-11-20T08:00:00-03:00</dhResp>"
        "<ultNSU>000004294967297</ultNSU><maxNSU>000004294967299</maxNSU><loteDistDFeInt>"
        "<docZip NSU=\"000004294967296\" schema=\"resNFe_v1.01.xsd\">" + distGzip(resNFe).toBase64() + "</docZip>"
        "<docZip NSU=\"000004294967297\" schema=\"resEvento_v1.01.xsd\">" + distGzip(resEvento).toBase64() + "</docZip>"
        "</loteDistDFeInt></retDistDFeInt>";
    TRetDistDFeInt r;
    r.Leitor.Arquivo = reply;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 138);
    EXPECT_EQ(r.ultNSU, QStringLiteral("000004294967297"));
    ASSERT_EQ(r.docZip.size(), 2);
    EXPECT_EQ(r.docZip[0].NSU, QStringLiteral("000004294967296"));
    EXPECT_EQ(r.docZip[0].schema, zvConversaoNFe::TSchemaNFe::schresNFe);
    // InfZip must match the original byte for byte, whereas XML also gains a declaration in front.
    EXPECT_EQ(r.docZip[0].InfZip, resNFe);
    EXPECT_EQ(r.docZip[0].resNFe.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(r.docZip[0].resNFe.xNome, QStringLiteral("Auto Pecas Sul"));
    EXPECT_TRUE(r.docZip[0].XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe"));
    EXPECT_EQ(r.docZip[1].schema, zvConversaoNFe::TSchemaNFe::schresEvento);
    EXPECT_EQ(r.docZip[1].resEvento.tpEvento, zvConversao::TpcnTpEvento::teCancelamento);
    EXPECT_EQ(r.docZip[1].resEvento.cOrgao, 43);
    // The event summary has a chNFe too; it must not land in the resNFe part of the same item, nor
    // may the first document's key carry over.
    EXPECT_TRUE(r.docZip[1].resNFe.chNFe.isEmpty());
}

TEST(RetDistDFeInt, Cstat137NoDocumentsAndDamagedDocumentRaises)
{
    TRetDistDFeInt vazio;
    // Status 137 is still a successful read: LerXml returns true and the list is simply empty.
    vazio.Leitor.Arquivo = "<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>137</cStat>"
                           "<xMotivo>Nenhum documento localizado</xMotivo><ultNSU>000000000000010</ultNSU>"
                           "<maxNSU>000000000000010</maxNSU></retDistDFeInt>";
    ASSERT_TRUE(vazio.LerXml());
    EXPECT_EQ(vazio.cStat, 137);
    EXPECT_TRUE(vazio.docZip.isEmpty());

    // Another service's reply has a different root, which is reported by returning false and not
    // by an exception.
    TRetDistDFeInt outro;
    outro.Leitor.Arquivo = "<retConsStatServ><cStat>107</cStat></retConsStatServ>";
    EXPECT_FALSE(outro.LerXml());

    // The text is valid base64, so decoding succeeds and the failure comes only when the content
    // is inflated. That must raise and not yield an empty document.
    TRetDistDFeInt danificado;
    danificado.Leitor.Arquivo = "<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><loteDistDFeInt>"
                                "<docZip NSU=\"000000000000001\" schema=\"resNFe_v1.01.xsd\">"
        + QByteArray("nao e gzip").toBase64() + "</docZip></loteDistDFeInt></retDistDFeInt>";
    EXPECT_THROW(danificado.LerXml(), EZvDFeException);
}
