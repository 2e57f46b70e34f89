#include "MensagemNFeTeste.h"
#include "dfe/nfe/InutNFe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zvConversao::TpcnTipoAmbiente;

namespace {

TinutNFe inutilizacaoInutTest()
{
    TinutNFe i;
    i.tpAmb = TpcnTipoAmbiente::taHomologacao;
    i.cUF = 35;
    i.ano = 2017;
    i.CNPJ = QStringLiteral("11.222.333/0001-81");
    i.modelo = 55;
    i.serie = 1;
    i.nNFIni = 10;
    i.nNFFin = 12;
    i.xJust = QStringLiteral("Numeração pulada por falha");
    i.Versao = QStringLiteral("4.00");
    return i;
}

const char* const kIdInutTest = "ID35171122233300018155001000000010000000012";

} // namespace

TEST(InutNFe, ComporOIdEEscreverOPedido)
{
    TinutNFe i = inutilizacaoInutTest();
    ASSERT_TRUE(i.GerarXML()) << i.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(i.ID, QString::fromLatin1(kIdInutTest));
    EXPECT_EQ(i.ID.size(), 43);
    EXPECT_EQ(i.ano, 17);
    EXPECT_EQ(i.Gerador.ArquivoFormatoXML,
              "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"" +
                  QByteArray(kIdInutTest) +
                  "\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>17</ano>"
                  "<CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
                  "<nNFFin>12</nNFFin><xJust>Numeracao pulada por falha</xJust></infInut></inutNFe>");
    QString erro;
    EXPECT_TRUE(ValidaMensagemNFe(i.Gerador.ArquivoFormatoXML, QStringLiteral("inutNFe_v4.00.xsd"), erro,
                                  QStringLiteral("</infInut>")))
        << erro.toStdString();
    EXPECT_EQ(i.ObterNomeArquivo(), QString::fromLatin1(kIdInutTest + 2) + QStringLiteral("-ped-inu.xml"));

    // Two digits give the same identifier.
    TinutNFe curto = inutilizacaoInutTest();
    curto.ano = 17;
    curto.GerarXML();
    EXPECT_EQ(curto.ID, i.ID);
}

TEST(InutNFe, ValoresInvalidosViramAlertasEOPedidoSaiInteiro)
{
    struct Caso {
        const char* nome;
        void (*muda)(TinutNFe&);
        std::initializer_list<const char*> alertas;
    };
    const Caso casos[] = {
        {"faixa invertida", [](TinutNFe& i) { i.nNFIni = 20; i.nNFFin = 10; },
         {"O numero final não pode ser menor que o inicial."}},
        {"estado", [](TinutNFe& i) { i.cUF = 99; }, {"DP07/cUF(Código do UF (Unidade da Federação)) - Conteúdo inválido."}},
        {"CPF no lugar do CNPJ", [](TinutNFe& i) { i.CNPJ = QStringLiteral("12345678909"); },
         {"ID de inutilização inválido.", "DP09/CNPJ(CNPJ(MF))", "DP09/CNPJ(CNPJ(MF)) - Conteúdo inválido."}},
    };
    for (const Caso& caso : casos) {
        TinutNFe i = inutilizacaoInutTest();
        caso.muda(i);
        EXPECT_FALSE(i.GerarXML()) << caso.nome;
        const QStringList& alertas = i.Gerador.ListaDeAlertas;
        ASSERT_EQ(alertas.size(), static_cast<qsizetype>(caso.alertas.size()))
            << caso.nome << "\n" << alertas.join(QLatin1Char('\n')).toStdString();
        int n = 0;
        for (const char* esperado : caso.alertas)
            EXPECT_TRUE(alertas.at(n++).contains(QString::fromUtf8(esperado)))
                << caso.nome << ": " << alertas.at(n - 1).toStdString();
        EXPECT_TRUE(i.Gerador.ArquivoFormatoXML.endsWith("</infInut></inutNFe>")) << caso.nome;
    }
    TinutNFe cpf = inutilizacaoInutTest();
    cpf.CNPJ = QStringLiteral("12345678909");
    cpf.GerarXML();
    EXPECT_EQ(cpf.ID.size(), 40);
    EXPECT_TRUE(cpf.Gerador.ArquivoFormatoXML.contains("<CNPJ>12345678909</CNPJ>"));
}

TEST(InutNFe, JustificativaComEComercialEscapadaUmaVez)
{
    TinutNFe i = inutilizacaoInutTest();
    i.xJust = QStringLiteral("Falha na serie A & B do sistema");
    ASSERT_TRUE(i.GerarXML());
    EXPECT_TRUE(i.Gerador.ArquivoFormatoXML.contains("<xJust>Falha na serie A &amp; B do sistema</xJust>"))
        << i.Gerador.ArquivoFormatoXML.constData();
}

namespace {

QByteArray respostaInutTest(int cStat, bool comId)
{
    return "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut" +
           QByteArray(comId ? " Id=\"ID135170000000001\"" : "") +
           "><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>" + QByteArray::number(cStat) +
           "</cStat><xMotivo>Inutiliza\xe7\xe3o de n\xfamero homologado</xMotivo><cUF>35</cUF><ano>17</ano>"
           "<CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
           "<dhRecbto>2017-06-01T10:00:00-03:00</dhRecbto><nProt>135170000000001</nProt></infInut></retInutNFe>";
}

} // namespace

TEST(RetInutNFe, LeAsRespostas102E563)
{
    for (const int cStat : {102, 563}) {
        TRetInutNFe r;
        r.Leitor.Arquivo = respostaInutTest(cStat, true);
        ASSERT_TRUE(r.LerXml()) << cStat;
        EXPECT_EQ(r.cStat, cStat);
        EXPECT_EQ(r.versao, QStringLiteral("4.00"));
        EXPECT_EQ(r.xMotivo, QStringLiteral("Inutilização de número homologado"));
        EXPECT_EQ(r.nProt, QStringLiteral("135170000000001"));
        EXPECT_EQ(r.Modelo, 55);
        EXPECT_EQ(r.Serie, 1);
        EXPECT_EQ(r.nNFIni, 10);
        EXPECT_EQ(r.nNFFin, 12);
        EXPECT_NE(r.dhRecbto, 0);
        EXPECT_TRUE(r.xJust.isEmpty());
    }
    TRetInutNFe nada;
    nada.Leitor.Arquivo = "<retConsSitNFe><cStat>102</cStat></retConsSitNFe>";
    EXPECT_FALSE(nada.LerXml());
}

TEST(InutNFe, CarregaUmaInutilizacaoGuardada)
{
    TinutNFe pedido = inutilizacaoInutTest();
    ASSERT_TRUE(pedido.GerarXML());
    const QByteArray guardado = "<ProcInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" +
                                pedido.Gerador.ArquivoFormatoXML + respostaInutTest(102, true) + "</ProcInutNFe>";
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("inu.xml"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(guardado);
    }
    TinutNFe i;
    ASSERT_TRUE(i.LerXML(caminho));
    EXPECT_EQ(i.ID, QString::fromLatin1(kIdInutTest));
    EXPECT_EQ(i.cUF, 35);
    EXPECT_EQ(i.ano, 17);
    EXPECT_EQ(i.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(i.modelo, 55);
    EXPECT_EQ(i.nNFFin, 12);
    EXPECT_EQ(i.xJust, QStringLiteral("Numeracao pulada por falha"));
    EXPECT_EQ(i.RetInutNFe.cStat, 102);
    EXPECT_EQ(i.RetInutNFe.nProt, QStringLiteral("135170000000001"));
    EXPECT_EQ(i.RetInutNFe.xJust, QStringLiteral("Numeracao pulada por falha"));
    EXPECT_EQ(i.RetInutNFe.Id, QString::fromLatin1(kIdInutTest));

    EXPECT_FALSE(TinutNFe().LerXML(pasta.filePath(QStringLiteral("nao-existe.xml"))));
}

TEST(InutNFe, CarregaSoAResposta)
{
    TinutNFe i;
    ASSERT_TRUE(i.LerXMLFromString(respostaInutTest(102, false)));
    EXPECT_TRUE(i.ID.isEmpty());
    EXPECT_TRUE(i.xJust.isEmpty());
    EXPECT_EQ(i.nNFIni, 10);
    EXPECT_EQ(i.RetInutNFe.cStat, 102);
}
