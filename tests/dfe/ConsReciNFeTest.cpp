#include "MensagemNFeTeste.h"
#include "dfe/nfe/ConsReciNFe.h"

#include <gtest/gtest.h>

using zvConversao::TpcnTipoAmbiente;

TEST(ConsReciNFe, EscreveORecibo)
{
    TConsReciNFe c;
    c.tpAmb = TpcnTipoAmbiente::taHomologacao;
    c.nRec = QStringLiteral("351000000012345");
    c.Versao = QStringLiteral("4.00");
    ASSERT_TRUE(c.GerarXML()) << c.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(c.Gerador.ArquivoFormatoXML,
              QByteArray("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                         "<tpAmb>2</tpAmb><nRec>351000000012345</nRec></consReciNFe>"));
    QString erro;
    EXPECT_TRUE(ValidaMensagemNFe(c.Gerador.ArquivoFormatoXML, QStringLiteral("consReciNFe_v4.00.xsd"), erro))
        << erro.toStdString();
    EXPECT_EQ(c.ObterNomeArquivo(), QStringLiteral("351000000012345-ped-rec.xml"));

    c.nRec = QStringLiteral("12345");
    EXPECT_FALSE(c.GerarXML());
    ASSERT_EQ(c.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(c.Gerador.ListaDeAlertas.first().contains(QLatin1String("BP04")));
}

namespace {

QByteArray reciboConsReciTest(int cStat)
{
    return "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000000012345</nRec><cStat>" +
           QByteArray::number(cStat) +
           "</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2024-03-05T10:20:30-03:00</dhRecbto>"
           "<cMsg>7</cMsg><xMsg>aviso</xMsg>"
           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
           "<chNFe>35240311222333000181550010000000011000000010</chNFe><dhRecbto>2024-03-05T10:20:31-03:00</dhRecbto>"
           "<nProt>135240000000001</nProt><digVal>QUJD</digVal><cStat>100</cStat>"
           "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
           "<chNFe>35240311222333000181550010000000021000000020</chNFe><dhRecbto>2024-03-05T10:20:32-03:00</dhRecbto>"
           "<cStat>539</cStat><xMotivo>Duplicidade de NF-e, com diferen\xe7\x61 na Chave de Acesso</xMotivo>"
           "</infProt></protNFe></retConsReciNFe>";
}

} // namespace

TEST(RetConsReciNFe, Lote104TrazCadaProtocoloNaOrdem)
{
    TRetConsReciNFe r;
    r.Leitor.Arquivo = reciboConsReciTest(104);
    ASSERT_TRUE(r.LerXML());
    EXPECT_EQ(r.cStat, 104);
    EXPECT_EQ(r.nRec, QStringLiteral("351000000012345"));
    EXPECT_EQ(r.cMsg, 7);
    EXPECT_EQ(r.xMsg, QStringLiteral("aviso"));
    ASSERT_EQ(r.ProtNFe.Count(), 2);
    const TProtNFeCollectionItem& a = r.ProtNFe.GetItem(0);
    EXPECT_EQ(a.cStat, 100);
    EXPECT_EQ(a.chNFe, QStringLiteral("35240311222333000181550010000000011000000010"));
    EXPECT_EQ(a.nProt, QStringLiteral("135240000000001"));
    EXPECT_EQ(a.digVal, QStringLiteral("QUJD"));
    EXPECT_EQ(a.tpAmb, TpcnTipoAmbiente::taHomologacao);
    EXPECT_NE(a.dhRecbto, 0);
    EXPECT_TRUE(a.XMLprotNFe.startsWith(QLatin1String("<protNFe")));
    EXPECT_TRUE(a.XMLprotNFe.endsWith(QLatin1String("</protNFe>")));
    EXPECT_TRUE(a.XMLprotNFe.contains(QLatin1String("135240000000001")));
    const TProtNFeCollectionItem& b = r.ProtNFe.GetItem(1);
    EXPECT_EQ(b.cStat, 539);
    EXPECT_EQ(b.nProt, QString());
    EXPECT_EQ(b.xMotivo, QStringLiteral("Duplicidade de NF-e, com diferença na Chave de Acesso"));
}

TEST(RetConsReciNFe, LoteEmProcessamentoOuSemGrupo)
{
    for (const int cStat : {105, 103}) {
        TRetConsReciNFe r;
        r.Leitor.Arquivo = reciboConsReciTest(cStat);
        ASSERT_TRUE(r.LerXML());
        EXPECT_EQ(r.cStat, cStat);
        EXPECT_EQ(r.ProtNFe.Count(), 0);
    }
    TRetConsReciNFe vazio;
    vazio.Leitor.Arquivo = "<retEnviNFe versao=\"4.00\"><cStat>104</cStat></retEnviNFe>";
    EXPECT_FALSE(vazio.LerXML());
    // Cut in the middle of the second protocol: nothing of it is taken as read.
    TRetConsReciNFe cortado;
    const QByteArray inteiro = reciboConsReciTest(104);
    cortado.Leitor.Arquivo = inteiro.left(inteiro.lastIndexOf("<cStat>539"));
    EXPECT_FALSE(cortado.LerXML());
    EXPECT_EQ(cortado.ProtNFe.Count(), 0);
}
