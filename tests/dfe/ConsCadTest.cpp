#include "MensagemNFeTeste.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/ConsCad.h"

#include <QDate>

#include <gtest/gtest.h>

TEST(ConsCad, IdentificaPeloPrimeiroDocumentoPreenchido)
{
    struct Caso {
        const char* ie;
        const char* cnpj;
        const char* cpf;
        const char* identificacao;
    };
    const Caso casos[] = {
        {"110042490114", "11222333000181", "", "<IE>110042490114</IE>"},
        {"", "11222333000181", "12345678909", "<CNPJ>11222333000181</CNPJ>"},
        {"", "", "12345678909", "<CPF>12345678909</CPF>"},
        {"", "", "", "<UF>SP</UF></infCons>"},
    };
    for (const Caso& caso : casos) {
        TConsCad c;
        c.UF = QStringLiteral("SP");
        c.IE = QString::fromLatin1(caso.ie);
        c.CNPJ = QString::fromLatin1(caso.cnpj);
        c.CPF = QString::fromLatin1(caso.cpf);
        c.Versao = QStringLiteral("2.00");
        EXPECT_TRUE(c.GerarXML()) << c.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QByteArray xml = c.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.startsWith("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"
                                   "<infCons><xServ>CONS-CAD</xServ><UF>SP</UF>"))
            << xml.constData();
        EXPECT_TRUE(xml.contains(caso.identificacao)) << xml.constData();
        const int documentos = int(xml.count("<IE>") + xml.count("<CNPJ>") + xml.count("<CPF>"));
        EXPECT_EQ(documentos, *caso.identificacao == '<' && QByteArray(caso.identificacao).startsWith("<UF>") ? 0 : 1);
        EXPECT_FALSE(xml.contains("tpAmb"));
        if (documentos == 1) {
            QString erro;
            EXPECT_TRUE(ValidaMensagemNFe(xml, QStringLiteral("consCad_v2.00.xsd"), erro)) << erro.toStdString();
        }
    }
}

namespace {

QByteArray cadastroConsCadTest(int registros)
{
    QByteArray t = "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                   "<verAplic>SP-CAD_V2</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorr\xea" "ncia"
                   "</xMotivo><UF>SP</UF><IE>110042490114</IE><dhCons>2024-03-05T10:20:30-03:00</dhCons><cUF>35</cUF>";
    const char* const cnpjs[] = {"123", "11222333000181", "45997418000153"};
    for (int i = 0; i < registros; ++i)
        t += "<infCad><IE>110042490114</IE><CNPJ>" + QByteArray(cnpjs[i % 3]) +
             "</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>"
             "<xNome>AUTO PE\xc7" "AS LTDA</xNome><xRegApur>NORMAL</xRegApur><CNAE>4530703</CNAE>"
             "<dIniAtiv>2001-02-03</dIniAtiv><dUltSit>2010-05-06</dUltSit>"
             "<ender><xLgr>RUA A</xLgr><nro>10</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
             "<xMun>SAO PAULO</xMun><CEP>1001000</CEP></ender></infCad>";
    return t + "</infCons></retConsCad>";
}

} // namespace

TEST(RetConsCad, LeCadaRegistroEPreencheOCNPJCurto)
{
    TRetConsCad r;
    r.Leitor.Arquivo = cadastroConsCadTest(3);
    ASSERT_TRUE(r.LerXML());
    EXPECT_EQ(r.versao, QStringLiteral("2.00"));
    EXPECT_EQ(r.cStat, 111);
    EXPECT_EQ(r.UF, QStringLiteral("SP"));
    EXPECT_EQ(r.cUF, 35);
    ASSERT_EQ(r.InfCad.Count(), 3);
    const TInfCadCollectionItem& a = r.InfCad.GetItem(0);
    EXPECT_EQ(a.CNPJ, QStringLiteral("00000000000123"));
    EXPECT_EQ(a.xNome, QStringLiteral("AUTO PEÇAS LTDA"));
    EXPECT_EQ(a.indCredCTe, 4);
    EXPECT_EQ(a.CNAE, 4530703);
    EXPECT_EQ(ZvUtil::DaysToDateTime(a.dIniAtiv).date(), QDate(2001, 2, 3));
    EXPECT_EQ(a.dBaixa, 0);
    EXPECT_EQ(a.xLgr, QStringLiteral("RUA A"));
    EXPECT_EQ(a.cMun, 3550308);
    EXPECT_EQ(a.CEP, 1001000);
    EXPECT_EQ(r.InfCad.GetItem(1).CNPJ, QStringLiteral("11222333000181"));
    // The reply's own CNPJ ends as the last record's.
    EXPECT_EQ(r.CNPJ, QStringLiteral("45997418000153"));
    EXPECT_TRUE(r.CPF.isEmpty());
}

TEST(RetConsCad, SemRegistroDeixaUmVazio)
{
    TRetConsCad r;
    r.Leitor.Arquivo = cadastroConsCadTest(0);
    ASSERT_TRUE(r.LerXML());
    ASSERT_EQ(r.InfCad.Count(), 1);
    EXPECT_TRUE(r.InfCad.GetItem(0).xNome.isEmpty());
    EXPECT_TRUE(r.CNPJ.isEmpty());

    TRetConsCad semInfCons;
    semInfCons.Leitor.Arquivo = "<retConsCad versao=\"2.00\"><cStat>111</cStat></retConsCad>";
    EXPECT_FALSE(semInfCons.LerXML());
    EXPECT_EQ(semInfCons.InfCad.Count(), 0);
}
