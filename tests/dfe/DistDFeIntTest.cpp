// The distribution request against the authority's schema, NSUs kept as 15-digit text, and the
// reply with its gzip documents inflated (made by the real gzip tool).
#include "NFeExemplo.h"
#include "dfe/nfe/DistDFeInt.h"
#include "dfe/nfe/RetDistDFeInt.h"

#include "core/Codificacao.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/ssl/DFeSSL.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

QByteArray distGzip(const QByteArray& dados)
{
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    p.write(dados);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

// The message without the service call's wrapper, as the schema sees it.
QByteArray distMensagem(const QByteArray& xml)
{
    QByteArray m = xml;
    m.replace("<nfeDadosMsg>", "").replace("</nfeDadosMsg>", "");
    return Codificacao::DeWindows1252(m).toUtf8();
}

} // namespace

TEST(DistDFeInt, NSUKeptAsFifteenDigits)
{
    struct Caso { const char* nsu; const char* esperado; bool ok; };
    const Caso casos[] = {
        {"123", "000000000000123", true},
        {"", "000000000000000", true},
        {"999999999999999", "999999999999999", true},
        {"4294967296", "000004294967296", true}, // past 32 bits
        {"1234567890123456", "1234567890123456", false},
        {"12a", "12a", false},
    };
    for (const Caso& c : casos) {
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
    const Caso casos[] = {
        {"123", "43241111222333000181550010001234561102030402", "5", "<consNSU><NSU>000000000000123</NSU></consNSU>"},
        {"", "43241111222333000181550010001234561102030402", "5",
         "<consChNFe><chNFe>43241111222333000181550010001234561102030402</chNFe></consChNFe>"},
        {"", "", "987654321012345", "<distNSU><ultNSU>987654321012345</ultNSU></distNSU>"},
        {"", "", "", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
    };
    for (const Caso& c : casos) {
        TDistDFeInt d;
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

    TDistDFeInt semUF;
    semUF.CNPJCPF = QStringLiteral("11222333000181");
    semUF.NSU = QStringLiteral("1234567890123456");
    EXPECT_FALSE(semUF.GerarXML());
    EXPECT_FALSE(semUF.Gerador.ArquivoFormatoXML.contains("cUFAutor"));
}

TEST(RetDistDFeInt, Cstat138InflatesEachDocument)
{
    const QByteArray resNFe =
        "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
        "<chNFe>43241111222333000181550010001234561102030402</chNFe><CPF>12345678909</CPF>"
        "<xNome>Auto Pecas Sul</xNome><IE>1234567</IE><nProt>143240000000001</nProt></resNFe>";
    const QByteArray resEvento =
        "<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>43</cOrgao>"
        "<CNPJ>11222333000181</CNPJ><chNFe>43241111222333000181550010001234561102030402</chNFe>"
        "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
        "<nProt>143240000000002</nProt></resEvento>";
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
    EXPECT_EQ(r.docZip[0].InfZip, resNFe);
    EXPECT_EQ(r.docZip[0].resNFe.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(r.docZip[0].resNFe.xNome, QStringLiteral("Auto Pecas Sul"));
    EXPECT_TRUE(r.docZip[0].XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe"));
    EXPECT_EQ(r.docZip[1].schema, zvConversaoNFe::TSchemaNFe::schresEvento);
    EXPECT_EQ(r.docZip[1].resEvento.tpEvento, zvConversao::TpcnTpEvento::teCancelamento);
    EXPECT_EQ(r.docZip[1].resEvento.cOrgao, 43);
    EXPECT_TRUE(r.docZip[1].resNFe.chNFe.isEmpty());
}

TEST(RetDistDFeInt, Cstat137NoDocumentsAndDamagedDocumentRaises)
{
    TRetDistDFeInt vazio;
    vazio.Leitor.Arquivo = "<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>137</cStat>"
                           "<xMotivo>Nenhum documento localizado</xMotivo><ultNSU>000000000000010</ultNSU>"
                           "<maxNSU>000000000000010</maxNSU></retDistDFeInt>";
    ASSERT_TRUE(vazio.LerXml());
    EXPECT_EQ(vazio.cStat, 137);
    EXPECT_TRUE(vazio.docZip.isEmpty());

    TRetDistDFeInt outro;
    outro.Leitor.Arquivo = "<retConsStatServ><cStat>107</cStat></retConsStatServ>";
    EXPECT_FALSE(outro.LerXml());

    TRetDistDFeInt danificado;
    danificado.Leitor.Arquivo = "<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><loteDistDFeInt>"
                                "<docZip NSU=\"000000000000001\" schema=\"resNFe_v1.01.xsd\">"
        + QByteArray("nao e gzip").toBase64() + "</docZip></loteDistDFeInt></retDistDFeInt>";
    EXPECT_THROW(danificado.LerXml(), EZvDFeException);
}

TEST(RetDistDFeInt, WholeDocumentsReadIntoTheModel)
{
    const QByteArray nfeProc =
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" "
        "Id=\"NFe43241111222333000181550010001234561102030402\"><ide><cUF>43</cUF><tpNF>1</tpNF>"
        "<dhEmi>2024-11-19T14:30:00-03:00</dhEmi></ide><emit><CNPJ>11222333000181</CNPJ><xNome>Distribuidora"
        " Norte</xNome><IE>0960012345</IE></emit><dest><CNPJ>99888777000161</CNPJ><xNome>Oficina</xNome>"
        "<IE>111</IE></dest><total><ICMSTot><vNF>1530.90</vNF></ICMSTot></total></infNFe></NFe>"
        "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>43241111222333000181550010001234561102030402"
        "</chNFe><dhRecbto>2024-11-19T14:31:00-03:00</dhRecbto><nProt>143240000000077</nProt>"
        "<digVal>abc=</digVal><cStat>110</cStat><xMotivo>Uso Denegado</xMotivo></infProt></protNFe></nfeProc>";
    const QByteArray procEvento =
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID1101104324111122233300018155001000123456110203040201\"><cOrgao>43</cOrgao>"
        "<tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>43241111222333000181550010001234561102030402</chNFe>"
        "<dhEvento>2024-11-20T10:15:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
        "<xCorrecao>Placa corrigida para ABC1D23</xCorrecao></detEvento></infEvento></evento>"
        "<retEvento versao=\"1.00\"><infEvento Id=\"ID143240000000088\"><tpAmb>2</tpAmb><verAplic>RS1</verAplic>"
        "<cOrgao>43</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo>"
        "<chNFe>43241111222333000181550010001234561102030402</chNFe><tpEvento>110110</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2024-11-20T10:16:00-03:00</dhRegEvento>"
        "<nProt>143240000000088</nProt></infEvento></retEvento></procEventoNFe>";
    const QByteArray resNFe =
        "<resNFe versao=\"1.01\"><chNFe>43241111222333000181550010001234561102030402</chNFe>"
        "<CNPJ>11222333000181</CNPJ><xNome>Distribuidora Norte</xNome><IE>0960012345</IE>"
        "<dhEmi>2024-11-19T14:30:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1530.90</vNF><digVal>abc=</digVal>"
        "<dhRecbto>2024-11-19T14:31:00-03:00</dhRecbto><nProt>143240000000077</nProt><cSitNFe>3</cSitNFe></resNFe>";
    TRetDistDFeInt r;
    r.Leitor.Arquivo = "<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>138</cStat>"
                       "<dhResp>2024-11-20T08:00:00-03:00</dhResp><loteDistDFeInt>"
                       "<docZip NSU=\"000000000000001\" schema=\"procNFe_v4.00.xsd\">" + distGzip(nfeProc).toBase64()
                       + "</docZip><docZip NSU=\"000000000000002\" schema=\"procEventoNFe_v1.00.xsd\">"
                       + distGzip(procEvento).toBase64()
                       + "</docZip><docZip NSU=\"000000000000003\" schema=\"resNFe_v1.01.xsd\">"
                       + distGzip(resNFe).toBase64() + "</docZip></loteDistDFeInt></retDistDFeInt>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.dhResp.date(), QDate(2024, 11, 20));
    ASSERT_EQ(r.docZip.size(), 3);

    const TresNFe& proc = r.docZip[0].resNFe;
    EXPECT_EQ(proc.chNFe, QStringLiteral("43241111222333000181550010001234561102030402"));
    EXPECT_EQ(proc.CNPJCPF, QStringLiteral("11222333000181")); // the issuer's, not the recipient's
    EXPECT_EQ(proc.xNome, QStringLiteral("Distribuidora Norte"));
    EXPECT_EQ(proc.IE, QStringLiteral("0960012345"));
    EXPECT_EQ(proc.dhEmi, QDateTime(QDate(2024, 11, 19), QTime(14, 30)));
    EXPECT_EQ(proc.tpNF, zvConversaoNFe::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(proc.vNF, TDecimal4::DeBruto(15309000));
    EXPECT_EQ(proc.nProt, QStringLiteral("143240000000077"));
    EXPECT_EQ(proc.cSitNFe, zvConversao::TSituacaoDFe::snDenegado);
    EXPECT_TRUE(r.docZip[0].XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc"));

    const TprocEvento& ev = r.docZip[1].procEvento;
    EXPECT_TRUE(r.docZip[1].resNFe.chNFe.isEmpty());
    EXPECT_TRUE(r.docZip[1].XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe"));
    EXPECT_EQ(ev.Id, QStringLiteral("ID1101104324111122233300018155001000123456110203040201"));
    EXPECT_EQ(ev.tpEvento, zvConversao::TpcnTpEvento::teCCe);
    EXPECT_EQ(ev.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(ev.detEvento.versao, QStringLiteral("1.00"));
    EXPECT_EQ(ev.detEvento.xCorrecao, QStringLiteral("Placa corrigida para ABC1D23"));
    EXPECT_EQ(ev.RetinfEvento.Id, QStringLiteral("ID143240000000088"));
    EXPECT_EQ(ev.RetinfEvento.cStat, 135);
    EXPECT_EQ(ev.RetinfEvento.nProt, QStringLiteral("143240000000088"));
    EXPECT_EQ(ev.RetinfEvento.dhRegEvento, QDateTime(QDate(2024, 11, 20), QTime(10, 16)));

    const TresNFe& res = r.docZip[2].resNFe;
    EXPECT_EQ(res.vNF, TDecimal4::DeBruto(15309000));
    EXPECT_EQ(res.dhRecbto, QDateTime(QDate(2024, 11, 19), QTime(14, 31)));
    EXPECT_EQ(res.cSitNFe, zvConversao::TSituacaoDFe::snCancelado);
}
