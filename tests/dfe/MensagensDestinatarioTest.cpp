// The messages a recipient and an NFC-e issuer use besides issuing: the download of NF-e (plain,
// zipped whole or zipped in two parts), the consult of NF-e issued to the company, the NFC-e
// security code's administration, and which keys from a reply may name a saved file.
#include "MensagemNFeTeste.h"
#include "dfe/nfe/AdmCSCNFCe.h"
#include "dfe/nfe/ChaveArquivoNFe.h"
#include "dfe/nfe/ConsNFeDest.h"
#include "dfe/nfe/DownloadNFe.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zvConversao::TpcnIndOperacao;

namespace {

const char* const kChaveDestinatario = "43241111222333000181550010001234561102030402";

QByteArray destinatarioGzip(const QByteArray& dados)
{
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    p.write(dados);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

const QByteArray kNFeDestinatario =
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
    "Id=\"NFe43241111222333000181550010001234561102030402\"><ide><dhEmi>2024-11-19T14:30:05-03:00</dhEmi></ide>"
    "</infNFe></NFe>";
const QByteArray kProtDestinatario =
    "<protNFe versao=\"4.00\"><infProt><chNFe>43241111222333000181550010001234561102030402</chNFe>"
    "<nProt>143240000000077</nProt><cStat>100</cStat></infProt></protNFe>";
const QByteArray kDeclaracaoDestinatario = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

QByteArray destinatarioRetNFe(const QByteArray& conteudo)
{
    return QByteArray("<retNFe><chNFe>") + kChaveDestinatario + "</chNFe><cStat>140</cStat>"
           "<xMotivo>Download disponibilizado</xMotivo>" + conteudo + "</retNFe>";
}

} // namespace

TEST(DownloadNFe, RequestValidatesAndCountsItsKeys)
{
    struct Caso { int chaves; bool aceito; const char* alerta; };
    const Caso casos[] = {
        {1, true, nullptr},
        {10, true, nullptr},
        {11, false, "Máximo 10"},
        {0, false, "Mínimo 1"},
    };
    for (const Caso& c : casos) {
        TDownloadNFe d;
        d.CNPJ = QStringLiteral("11.222.333/0001-81");
        for (int i = 0; i < c.chaves; ++i)
            d.Chaves.append({QString::fromLatin1(kChaveDestinatario)});
        EXPECT_EQ(d.GerarXML(), c.aceito) << c.chaves;
        const QByteArray xml = d.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(xml.count("<chNFe>"), c.chaves) << xml.toStdString();
        const QString alertas = d.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
        if (c.alerta)
            EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << alertas.toStdString();
        if (c.aceito) {
            EXPECT_TRUE(xml.contains("<tpAmb>2</tpAmb><xServ>DOWNLOAD NFE</xServ><CNPJ>11222333000181</CNPJ>"))
                << xml.toStdString();
            QString erro;
            EXPECT_TRUE(ValidaMensagemNFe(xml, QStringLiteral("downloadNFe_v1.00.xsd"), erro)) << erro.toStdString();
        }
    }
    TDownloadNFe invalido;
    invalido.CNPJ = QStringLiteral("11222333000180");
    invalido.Chaves.append({QString::fromLatin1(kChaveDestinatario)});
    EXPECT_FALSE(invalido.GerarXML());
    EXPECT_TRUE(invalido.ObterNomeArquivo().endsWith(QStringLiteral("-ped-down-nfe.xml")));
}

TEST(RetDownloadNFe, EachFormOfTheDocumentGivesTheAuthorisedFile)
{
    const QByteArray nfeProc = "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                               + kNFeDestinatario + kProtDestinatario + "</nfeProc>";
    TRetDownloadNFe r;
    r.Leitor.Arquivo =
        "<retDownloadNFe versao=\"1.00\"><tpAmb>1</tpAmb><verAplic>AN1</verAplic><cStat>139</cStat>"
        "<xMotivo>Pedido de Download processado</xMotivo><dhResp>2024-11-20T08:00:00-03:00</dhResp>"
        + destinatarioRetNFe("<procNFeZip>" + destinatarioGzip(kDeclaracaoDestinatario + nfeProc).toBase64()
                             + "</procNFeZip>")
        + destinatarioRetNFe("<procNFe>" + kDeclaracaoDestinatario + nfeProc + "</procNFe>")
        + destinatarioRetNFe("<procNFeGrupoZip><NFeZip>" + destinatarioGzip(kNFeDestinatario).toBase64()
                             + "</NFeZip><protNFeZip>" + destinatarioGzip(kProtDestinatario).toBase64()
                             + "</protNFeZip></procNFeGrupoZip>")
        + "</retDownloadNFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 139);
    EXPECT_EQ(r.tpAmb, zvConversao::TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(r.dhResp.date(), QDate(2024, 11, 20));
    EXPECT_EQ(r.XML, r.Leitor.Arquivo);
    ASSERT_EQ(r.retNFe.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TRetNFeCollectionItem& item = r.retNFe[i];
        EXPECT_EQ(item.chNFe, QString::fromLatin1(kChaveDestinatario)) << i;
        EXPECT_EQ(item.cStat, 140) << i;
        EXPECT_EQ(item.dhEmi, QDateTime(QDate(2024, 11, 19), QTime(14, 30, 5))) << i;
        EXPECT_EQ(item.procNFe, nfeProc) << i << " " << item.procNFe.toStdString();
    }
    EXPECT_EQ(r.retNFe[0].NFeZip, kDeclaracaoDestinatario + nfeProc);
    EXPECT_EQ(r.retNFe[2].NFeZip, kNFeDestinatario);
    EXPECT_EQ(r.retNFe[2].ProtNFeZip, kProtDestinatario);

    // The same reply read from its saved file.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile f(pasta.filePath(QStringLiteral("down.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.XML);
    f.close();
    TRetDownloadNFe doArquivo;
    ASSERT_TRUE(doArquivo.LerXMLFromFile(f.fileName()));
    EXPECT_EQ(doArquivo.retNFe.size(), 3);
    EXPECT_FALSE(TRetDownloadNFe().LerXMLFromFile(pasta.filePath(QStringLiteral("nenhum.xml"))));
}

TEST(RetDownloadNFe, EmptyDamagedOrForeignReplies)
{
    struct Caso { QByteArray texto; bool lido; int itens; };
    const Caso casos[] = {
        {"<retDownloadNFe versao=\"1.00\"><cStat>139</cStat></retDownloadNFe>", true, 0},
        {"<retConsStatServ><cStat>107</cStat></retConsStatServ>", false, 0},
        // Not Base64 / not gzip / an emission time cut short: the reply is not taken.
        {"<retDownloadNFe>" + destinatarioRetNFe("<procNFeZip>@@@</procNFeZip>") + "</retDownloadNFe>", false, 0},
        {"<retDownloadNFe>" + destinatarioRetNFe("<procNFeZip>" + QByteArray("nada").toBase64() + "</procNFeZip>")
             + "</retDownloadNFe>",
         false, 0},
        {"<retDownloadNFe>" + destinatarioRetNFe("<procNFe><nfeProc><dhEmi>2024-11</dhEmi></nfeProc></procNFe>")
             + "</retDownloadNFe>",
         false, 0},
    };
    for (const Caso& c : casos) {
        TRetDownloadNFe r;
        r.Leitor.Arquivo = c.texto;
        EXPECT_EQ(r.LerXml(), c.lido) << c.texto.toStdString();
        EXPECT_EQ(r.retNFe.size(), c.itens) << c.texto.toStdString();
    }
}

TEST(ConsNFeDest, RequestValidatesWithTheNSUAsText)
{
    struct Caso { const char* ult; const char* escrito; bool aceito; };
    const Caso casos[] = {
        {"", "000000000000000", true},
        {"123", "000000000000123", true},
        {"999999999999999", "999999999999999", true},
        {"1234567890123456", "1234567890123456", false},
    };
    for (const Caso& c : casos) {
        TConsNFeDest d;
        d.CNPJ = QStringLiteral("11.222.333/0001-81");
        d.indNFe = zvConversaoNFe::TpcnIndicadorNFe::inSemManifestacaoSemCiencia;
        d.indEmi = zvConversao::TpcnIndicadorEmissor::ieRaizCNPJDiferente;
        d.ultNSU = QString::fromLatin1(c.ult);
        EXPECT_EQ(d.GerarXML(), c.aceito) << c.ult;
        const QByteArray xml = d.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.contains(QByteArray("<ultNSU>") + c.escrito + "</ultNSU>")) << xml.toStdString();
        if (c.aceito) {
            EXPECT_TRUE(xml.contains("<xServ>CONSULTAR NFE DEST</xServ><CNPJ>11222333000181</CNPJ>"
                                     "<indNFe>2</indNFe><indEmi>1</indEmi>"))
                << xml.toStdString();
            QString erro;
            EXPECT_TRUE(ValidaMensagemNFe(xml, QStringLiteral("consNFeDest_v1.01.xsd"), erro)) << erro.toStdString();
        }
    }
    TConsNFeDest invalido;
    invalido.CNPJ = QStringLiteral("11222333000180");
    EXPECT_FALSE(invalido.GerarXML());
    EXPECT_TRUE(invalido.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).contains(QStringLiteral("Conteúdo inválido")));
    EXPECT_TRUE(invalido.ObterNomeArquivo().endsWith(QStringLiteral("-con-nfe-dest.xml")));
}

TEST(RetConsNFeDest, SummariesCancellationsAndLetters)
{
    TRetConsNFeDest r;
    r.Leitor.Arquivo =
        "<retConsNFeDest versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>AN1</verAplic><cStat>138</cStat>"
        "<xMotivo>Consulta com documentos</xMotivo><dhResp>2024-11-20T08:00:00-03:00</dhResp><indCont>1</indCont>"
        "<ultNSU>000000000000042</ultNSU>"
        "<ret><resNFe NSU=\"000000000000040\"><chNFe>43241111222333000181550010001234561102030402</chNFe>"
        "<CPF>12345678909</CPF><xNome>Fornecedor</xNome><IE>111</IE><dEmi>2024-11-18</dEmi><tpNF>1</tpNF>"
        "<vNF>99.90</vNF><digVal>abc=</digVal><dhRecbto>2024-11-18T09:00:00-03:00</dhRecbto><cSitNFe>1</cSitNFe>"
        "<cSitConf>4</cSitConf></resNFe></ret>"
        "<ret><resCanc NSU=\"000000000000041\"><chNFe>43241111222333000181550010001234561102030402</chNFe>"
        "<CNPJ>11222333000181</CNPJ><vNF>10.00</vNF><cSitNFe>3</cSitNFe></resCanc></ret>"
        "<ret><resCCe NSU=\"000000000000042\"><chNFe>43241111222333000181550010001234561102030402</chNFe>"
        "<dhEvento>2024-11-19T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento>"
        "<descEvento>Carta de Correcao</descEvento><xCorrecao>Placa ABC1D23</xCorrecao><tpNF>1</tpNF>"
        "<dhRecbto>2024-11-19T10:01:00-03:00</dhRecbto></resCCe></ret></retConsNFeDest>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 138);
    EXPECT_EQ(r.indCont, zvConversao::TpcnIndicadorContinuacao::icPossuiMaisDocumentos);
    EXPECT_EQ(r.ultNSU, QStringLiteral("000000000000042"));
    ASSERT_EQ(r.ret.size(), 3);
    const TresNFeConsDest& nfe = r.ret[0].resNFe;
    EXPECT_EQ(nfe.NSU, QStringLiteral("000000000000040"));
    EXPECT_EQ(nfe.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(nfe.dEmi, QDate(2024, 11, 18));
    EXPECT_EQ(nfe.tpNF, zvConversaoNFe::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(nfe.vNF, TDecimal4::DeBruto(999000));
    EXPECT_EQ(nfe.cSitNFe, zvConversao::TSituacaoDFe::snAutorizado);
    EXPECT_EQ(nfe.cSitConf, zvConversao::TpcnSituacaoManifDest::smdCiencia);
    EXPECT_TRUE(r.ret[0].resCanc.chNFe.isEmpty());
    EXPECT_EQ(r.ret[1].resCanc.cSitNFe, zvConversao::TSituacaoDFe::snCancelado);
    EXPECT_EQ(r.ret[1].resCanc.CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_TRUE(r.ret[1].resNFe.chNFe.isEmpty());
    const TresCCe& cce = r.ret[2].resCCe;
    EXPECT_EQ(cce.NSU, QStringLiteral("000000000000042"));
    EXPECT_EQ(cce.tpEvento, zvConversao::TpcnTpEvento::teCCe);
    EXPECT_EQ(cce.nSeqEvento, 2);
    EXPECT_EQ(cce.xCorrecao, QStringLiteral("Placa ABC1D23"));
    EXPECT_EQ(cce.dhRecbto.date(), QDate(2024, 11, 19));

    TRetConsNFeDest vazio;
    vazio.Leitor.Arquivo = "<retConsNFeDest versao=\"1.01\"><cStat>137</cStat></retConsNFeDest>";
    ASSERT_TRUE(vazio.LerXml());
    ASSERT_EQ(vazio.ret.size(), 1);
    EXPECT_TRUE(vazio.ret[0].resNFe.chNFe.isEmpty());
    TRetConsNFeDest outro;
    outro.Leitor.Arquivo = "<retDownloadNFe><cStat>139</cStat></retDownloadNFe>";
    EXPECT_FALSE(outro.LerXml());
}

TEST(AdmCSCNFCe, OnlyARevocationNamesTheCode)
{
    TAdmCSCNFCe novo;
    novo.raizCNPJ = QStringLiteral("11222333");
    novo.indOP = TpcnIndOperacao::ioNovoCSC;
    novo.idCsc = 2;
    novo.codigoCsc = QStringLiteral("ABCDEF0123456789");
    EXPECT_TRUE(novo.GerarXML());
    EXPECT_EQ(novo.Gerador.ArquivoFormatoXML,
              QByteArray("<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb>"
                         "<indOp>2</indOp><raizCNPJ>11222333</raizCNPJ></admCscNFCe>"));

    TAdmCSCNFCe revoga = novo;
    revoga.indOP = TpcnIndOperacao::ioRevogaCSC;
    EXPECT_TRUE(revoga.GerarXML());
    EXPECT_TRUE(revoga.Gerador.ArquivoFormatoXML.contains(
        "<indOp>3</indOp><raizCNPJ>11222333</raizCNPJ><dadosCsc><idCsc>000002</idCsc>"
        "<codigoCsc>ABCDEF0123456789</codigoCsc></dadosCsc>"))
        << revoga.Gerador.ArquivoFormatoXML.toStdString();

    revoga.codigoCsc = QStringLiteral("curto");
    revoga.raizCNPJ = QStringLiteral("1122");
    EXPECT_FALSE(revoga.GerarXML());
    EXPECT_EQ(revoga.Gerador.ListaDeAlertas.size(), 2);
    EXPECT_TRUE(revoga.ObterNomeArquivo().endsWith(QStringLiteral("-ped-csc.xml")));
}

TEST(RetAdmCSCNFCe, CodesOfTheReply)
{
    TRetAdmCSCNFCe r;
    r.Leitor.Arquivo = "<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp><cStat>150</cStat>"
                       "<xMotivo>Consulta realizada</xMotivo><dadosCsc><idCsc>000001</idCsc>"
                       "<codigoCsc>AAAABBBBCCCCDDDD</codigoCsc></dadosCsc><dadosCsc><idCsc>000002</idCsc>"
                       "<codigoCsc>EEEEFFFFGGGGHHHH</codigoCsc></dadosCsc></retAdmCscNFCe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.indOP, TpcnIndOperacao::ioConsultaCSC);
    EXPECT_EQ(r.cStat, 150);
    ASSERT_EQ(r.dadosCsc.size(), 2);
    EXPECT_EQ(r.dadosCsc[1].idCsc, 2);
    EXPECT_EQ(r.dadosCsc[1].codigoCsc, QStringLiteral("EEEEFFFFGGGGHHHH"));

    TRetAdmCSCNFCe semCodigo;
    semCodigo.Leitor.Arquivo = "<retAdmCscNFCe versao=\"1.00\"><cStat>151</cStat></retAdmCscNFCe>";
    ASSERT_TRUE(semCodigo.LerXml());
    ASSERT_EQ(semCodigo.dadosCsc.size(), 1);
    EXPECT_EQ(semCodigo.dadosCsc[0].idCsc, 0);
    EXPECT_TRUE(semCodigo.dadosCsc[0].codigoCsc.isEmpty());
    TRetAdmCSCNFCe outro;
    outro.Leitor.Arquivo = "<retConsStatServ/>";
    EXPECT_FALSE(outro.LerXml());
}

TEST(ChaveArquivoNFe, OnlyAValidKeyNamesAFile)
{
    const QString valida = QString::fromLatin1(kChaveDestinatario);
    struct Caso { QString chave; bool aceita; };
    const Caso casos[] = {
        {valida, true},
        {valida.left(43), false},
        {valida.left(43) + QLatin1Char('3'), false}, // wrong check digit
        {valida.left(20) + QStringLiteral("ABCD") + valida.mid(24), false},
        {valida.left(20) + QStringLiteral("/../") + valida.mid(24), false},
        {valida.left(43) + QLatin1Char('\\'), false},
        {QStringLiteral(" ") + valida.left(43), false},
        {QString(), false},
        // An issuer with an alphanumeric CNPJ: its capitals stand in the key (worked by hand in
        // the access key's tests); small ones, or a letter elsewhere, do not.
        {QStringLiteral("35260712ABC34501DE35550010000001231123456787"), true},
        {QStringLiteral("35260712abc34501de35550010000001231123456787"), false},
        {QStringLiteral("35260712ABC34501DE35550010000001231123456A87"), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ChaveNFeNomeiaArquivo(c.chave), c.aceita) << c.chave.toStdString();
}
