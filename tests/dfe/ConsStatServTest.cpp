#include "MensagemNFeTeste.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/ConsStatServ.h"
#include "dfe/nfe/RetEnvNFe.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

using zvConversao::TpcnTipoAmbiente;

TEST(ConsStatServ, EscreveAmbienteEstadoEServicoNaOrdemEValidaNoSchema)
{
    TConsStatServ c;
    c.tpAmb = TpcnTipoAmbiente::taProducao;
    c.cUF = 35;
    c.Versao = QStringLiteral("4.00");
    ASSERT_TRUE(c.GerarXML()) << c.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(c.Gerador.ArquivoFormatoXML,
              QByteArray("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                         "<tpAmb>1</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"));
    QString erro;
    EXPECT_TRUE(ValidaMensagemNFe(c.Gerador.ArquivoFormatoXML, QStringLiteral("consStatServ_v4.00.xsd"), erro))
        << erro.toStdString();
    // A second call writes the message afresh, not after the first.
    c.GerarXML();
    EXPECT_EQ(c.Gerador.ArquivoFormatoXML.count("<consStatServ"), 1);
}

TEST(ConsStatServ, NomeDoArquivoComOInstante)
{
    const QString nome = TConsStatServ().ObterNomeArquivo();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}-ped-sta\\.xml$")).match(nome).hasMatch()) << nome.toStdString();
}

TEST(RetConsStatServ, LeOStatus107)
{
    TRetConsStatServ r;
    r.Leitor.Arquivo =
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Servi\xe7o em Opera\xe7\xe3o</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2024-03-05T10:20:30-03:00</dhRecbto><tMed>1</tMed>"
        "<xObs>sem observa\xe7\xf5" "es</xObs></retConsStatServ>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, QStringLiteral("4.00"));
    EXPECT_EQ(r.tpAmb, TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.verAplic, QStringLiteral("SP_NFE_PL009_V4"));
    EXPECT_EQ(r.cStat, 107);
    EXPECT_EQ(r.xMotivo, QStringLiteral("Serviço em Operação"));
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(ZvUtil::DaysToDateTime(r.dhRecbto).date(), QDate(2024, 3, 5));
    EXPECT_EQ(r.tMed, 1);
    EXPECT_EQ(r.dhRetorno, 0);
    EXPECT_EQ(r.xObs, QStringLiteral("sem observações"));
}

TEST(RetConsStatServ, RespostaSemOGrupoOuQuebradaNaoSeLe)
{
    for (const char* texto : {"", "<retConsSitNFe versao=\"4.00\"><cStat>107</cStat></retConsSitNFe>",
                              "<retConsStatServ versao=\"4.00\"><cStat>107</cStat><xMotivo>Servi"}) {
        TRetConsStatServ r;
        r.Leitor.Arquivo = texto;
        EXPECT_FALSE(r.LerXml()) << texto;
        EXPECT_EQ(r.cStat, 0) << texto;
    }
}

TEST(RetEnvNFe, LeORecibo103)
{
    TretEnvNFe r;
    r.Leitor.Arquivo =
        "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2024-03-05T10:20:30-03:00</dhRecbto>"
        "<infRec><nRec>351000000012345</nRec><tMed>2</tMed></infRec></retEnviNFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, QStringLiteral("4.00"));
    EXPECT_EQ(r.cStat, 103);
    EXPECT_EQ(r.xMotivo, QStringLiteral("Lote recebido com sucesso"));
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.infRec.nRec, QStringLiteral("351000000012345"));
    EXPECT_EQ(r.infRec.tMed, 2);
    EXPECT_NE(r.infRec.dhRecbto, 0);

    TretEnvNFe semGrupo;
    semGrupo.Leitor.Arquivo = "<retConsReciNFe versao=\"4.00\"><cStat>103</cStat></retConsReciNFe>";
    EXPECT_FALSE(semGrupo.LerXml());
}
