#include "MensagemNFeTeste.h"
#include "dfe/nfe/ConsSitNFe.h"

#include <gtest/gtest.h>

using zvConversao::TpcnTipoAmbiente;

namespace {

const char* const kChaveConsSitTest = "35240311222333000181550010000000011000000010";

QByteArray situacaoConsSitTest(int cStat, bool cancelada = false)
{
    QByteArray t = "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                   "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>" +
                   QByteArray::number(cStat) +
                   "</cStat><xMotivo>situa\xe7\xe3o</xMotivo><cUF>35</cUF>"
                   "<dhRecbto>2024-03-05T10:20:30-03:00</dhRecbto><chNFe>" + QByteArray(kChaveConsSitTest) +
                   "</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                   "<chNFe>" + QByteArray(kChaveConsSitTest) +
                   "</chNFe><dhRecbto>2024-03-01T09:00:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                   "<digVal>QUJD</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                   "</infProt></protNFe>";
    if (cancelada)
        t += "<retCancNFe versao=\"4.00\"><infCanc><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
             "<cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo><cUF>35</cUF><chNFe>" +
             QByteArray(kChaveConsSitTest) +
             "</chNFe><dhRecbto>2024-03-02T09:00:00-03:00</dhRecbto><nProt>135240000000099</nProt>"
             "</infCanc></retCancNFe>";
    return t + "</retConsSitNFe>";
}

} // namespace

TEST(ConsSitNFe, EscreveAChaveEValidaNoSchema)
{
    TConsSitNFe c;
    c.tpAmb = TpcnTipoAmbiente::taHomologacao;
    c.chNFe = QString::fromLatin1(kChaveConsSitTest);
    c.Versao = QStringLiteral("4.00");
    ASSERT_TRUE(c.GerarXML()) << c.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(c.Gerador.ArquivoFormatoXML,
              "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
              "<xServ>CONSULTAR</xServ><chNFe>" + QByteArray(kChaveConsSitTest) + "</chNFe></consSitNFe>");
    QString erro;
    EXPECT_TRUE(ValidaMensagemNFe(c.Gerador.ArquivoFormatoXML, QStringLiteral("consSitNFe_v4.00.xsd"), erro))
        << erro.toStdString();
    EXPECT_EQ(c.ObterNomeArquivo(), QString::fromLatin1(kChaveConsSitTest) + QStringLiteral("-ped-sit.xml"));

    c.chNFe = QStringLiteral("3524");
    EXPECT_FALSE(c.GerarXML());
    EXPECT_TRUE(c.Gerador.ListaDeAlertas.first().contains(QLatin1String("EP05")));

    // The key of an issuer with an alphanumeric CNPJ (worked by hand in the access key's tests) is
    // asked as it is; a letter outside the CNPJ's places is not.
    TConsSitNFe alfa;
    alfa.tpAmb = TpcnTipoAmbiente::taHomologacao;
    alfa.Versao = QStringLiteral("4.00");
    alfa.chNFe = QStringLiteral("35260712ABC34501DE35550010000001231123456787");
    ASSERT_TRUE(alfa.GerarXML()) << alfa.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(alfa.Gerador.ArquivoFormatoXML.contains("<chNFe>35260712ABC34501DE35550010000001231123456787</chNFe>"));
    TConsSitNFe fora;
    fora.tpAmb = TpcnTipoAmbiente::taHomologacao;
    fora.Versao = QStringLiteral("4.00");
    fora.chNFe = QStringLiteral("35260712ABC34501DE3555001000000123112345678A");
    EXPECT_FALSE(fora.GerarXML());
}

TEST(RetConsSitNFe, Autorizada100TrazOProtocoloSemCancelamento)
{
    TRetConsSitNFe r;
    r.Leitor.Arquivo = situacaoConsSitTest(100);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 100);
    EXPECT_EQ(r.xMotivo, QStringLiteral("situação"));
    EXPECT_EQ(r.chNfe, QString::fromLatin1(kChaveConsSitTest));
    EXPECT_EQ(r.protNFe.nProt, QStringLiteral("135240000000001"));
    EXPECT_EQ(r.protNFe.cStat, 100);
    EXPECT_EQ(r.protNFe.digVal, QStringLiteral("QUJD"));
    EXPECT_EQ(r.protNFe.tpAmb, TpcnTipoAmbiente::taHomologacao);
    EXPECT_TRUE(r.XMLprotNFe.startsWith(QLatin1String("<protNFe")));
    EXPECT_EQ(r.retCancNFe.cStat, 0);
}

TEST(RetConsSitNFe, Cancelada101TrazProtocoloECancelamento)
{
    TRetConsSitNFe r;
    r.Leitor.Arquivo = situacaoConsSitTest(101, true);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.protNFe.nProt, QStringLiteral("135240000000001"));
    EXPECT_EQ(r.retCancNFe.cStat, 101);
    EXPECT_EQ(r.retCancNFe.nProt, QStringLiteral("135240000000099"));
    EXPECT_EQ(r.retCancNFe.chNFE, QString::fromLatin1(kChaveConsSitTest));
    EXPECT_EQ(r.retCancNFe.xMotivo, QStringLiteral("Cancelamento homologado"));

    // Read again as a plain authorisation: the cancellation's status goes back to 0.
    r.Leitor.Arquivo = situacaoConsSitTest(100);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.retCancNFe.cStat, 0);
}

TEST(RetConsSitNFe, Denegada217NaoLeProtocolo)
{
    TRetConsSitNFe r;
    r.Leitor.Arquivo = situacaoConsSitTest(217, true);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 217);
    EXPECT_TRUE(r.protNFe.nProt.isEmpty());
    EXPECT_TRUE(r.XMLprotNFe.isEmpty());
    EXPECT_EQ(r.retCancNFe.cStat, 0);
    EXPECT_TRUE(r.retCancNFe.nProt.isEmpty());
}

TEST(RetConsSitNFe, SemGrupoOuQuebrada)
{
    for (const QByteArray& texto : {QByteArray("<retConsStatServ><cStat>100</cStat></retConsStatServ>"),
                                    situacaoConsSitTest(100).left(300)}) {
        TRetConsSitNFe r;
        r.Leitor.Arquivo = texto;
        EXPECT_FALSE(r.LerXml()) << texto.constData();
        EXPECT_TRUE(r.protNFe.nProt.isEmpty());
    }
}

TEST(RetCancNFe, LeOCancelamentoSoComCodigoDeCancelado)
{
    TRetCancNFe r;
    r.Leitor.Arquivo = "<retCancNFe versao=\"2.00\"><infCanc><tpAmb>1</tpAmb><cStat>101</cStat>"
                       "<xMotivo>ok</xMotivo><cUF>35</cUF><chNFe>" + QByteArray(kChaveConsSitTest) +
                       "</chNFe><nProt>135240000000099</nProt></infCanc></retCancNFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 101);
    EXPECT_EQ(r.tpAmb, TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(r.nProt, QStringLiteral("135240000000099"));

    TRetCancNFe rejeitado;
    rejeitado.Leitor.Arquivo = "<retCancNFe><infCanc><cStat>220</cStat><nProt>9</nProt></infCanc></retCancNFe>";
    ASSERT_TRUE(rejeitado.LerXml());
    EXPECT_EQ(rejeitado.cStat, 220);
    EXPECT_TRUE(rejeitado.nProt.isEmpty());

    TRetCancNFe vazio;
    vazio.Leitor.Arquivo = "<retCancNFe/>";
    EXPECT_FALSE(vazio.LerXml());
}

TEST(RetConsSitNFe, EventosAnexadosLidosEmQualquerSituacaoESubstituidosACadaLeitura)
{
    const auto procEvento = [](const char* tipo, int seq, const char* prot) {
        return QByteArray("<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID") + tipo
               + kChaveConsSitTest + "0" + QByteArray::number(seq) + "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><chNFe>"
               + kChaveConsSitTest + "</chNFe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>"
               + QByteArray::number(seq) + "</nSeqEvento><detEvento versao=\"1.00\"><xCorrecao>texto</xCorrecao>"
               "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat><tpEvento>"
               + tipo + "</tpEvento><nProt>" + prot + "</nProt></infEvento></retEvento></procEventoNFe>";
    };
    QByteArray texto = situacaoConsSitTest(217);
    texto.insert(texto.lastIndexOf("</retConsSitNFe>"),
                 procEvento("110110", 1, "135240000000201") + procEvento("110110", 2, "135240000000202"));
    TRetConsSitNFe r;
    r.Leitor.Arquivo = texto;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.procEventoNFe.size(), 2);
    EXPECT_EQ(r.procEventoNFe[1].RetEventoNFe.InfEvento.nSeqEvento, 2);
    EXPECT_EQ(r.procEventoNFe[1].RetEventoNFe.retEvento.value(0).nProt, QStringLiteral("135240000000202"));
    EXPECT_TRUE(r.procEventoNFe[0].RetEventoNFe.XML.startsWith("<procEventoNFe"));

    r.Leitor.Arquivo = situacaoConsSitTest(100);
    ASSERT_TRUE(r.LerXml());
    EXPECT_TRUE(r.procEventoNFe.isEmpty());
}
