// Cleaning of provider replies and the fixed-width keys of a note and of an RPS.
#include "dfe/nfse/RotinasNFSe.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace zvnfs;

namespace {

// Table-driven: the provider is part of the input, since the same text can come out differently.
// "<tsNumero>5" becomes "<Numero>5" for Governa and stays as it is for Betha.
TEST(RotinasNFSe, PrefixesLeaveTheNamesAndOnlyTheNames)
{
    using P = TnfseProvedor;
    struct Caso {
        const char* entrada;
        P provedor;
        const char* esperado;
    };
    // Two rules are easy to miss in these rows. A name with two prefixes, nfse:ns3:Rps, loses
    // both. An attribute name loses its prefix while its value "a:b" is kept, yet the xmlns:soap
    // declaration stays whole even though no element uses soap any longer.
    const Caso casos[] = {
        {"<ns2:Numero>12</ns2:Numero>", P::proBetha, "<Numero>12</Numero>"},
        {"<ns2:Numero>12</ns2:Numero>", P::proGoverna, "<Numero>12</Numero>"},
        {"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<nfse:ns3:Rps/></soap:Body></soap:Envelope>",
         P::proGINFES,
         "<Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><Body><Rps/></Body></Envelope>"},
        {"<SOAP-ENV:Body env:encodingStyle=\"a:b\"><tipos:Valor>1</tipos:Valor></SOAP-ENV:Body>", P::proISSNET,
         "<Body encodingStyle=\"a:b\"><Valor>1</Valor></Body>"},
        // Content stays as it is written, colons and all.
        {"<Endereco>Rua: X, Casa b: 2</Endereco>", P::proBetha, "<Endereco>Rua: X, Casa b: 2</Endereco>"},
        {"<a:Logradouro>Rua: X</a:Logradouro>", P::proBetha, "<Logradouro>Rua: X</Logradouro>"},
        // An unknown prefix stays.
        {"<xs:Numero>1</xs:Numero>", P::proBetha, "<xs:Numero>1</xs:Numero>"},
        // Governa's type names lose their "tc" / "ts" start; others keep it.
        {"<tsNumero>5</tsNumero><tcDados>ts</tcDados>", P::proGoverna, "<Numero>5</Numero><Dados>ts</Dados>"},
        {"<tsNumero>5</tsNumero>", P::proBetha, "<tsNumero>5</tsNumero>"},
        // The sign goes off amounts only.
        {"<Valor>R$ 10,00</Valor><Obs>Tributos R$ 1,00</Obs>", P::proBetha,
         "<Valor> 10,00</Valor><Obs>Tributos R$ 1,00</Obs>"},
        // The provider's document inside CDATA becomes markup again, and is cleaned too.
        {"<return><![CDATA[<ns2:Nfse><ns2:Numero>7</ns2:Numero></ns2:Nfse>]]></return>", P::proBetha,
         "<return><Nfse><Numero>7</Numero></Nfse></return>"},
        {"<?xml version=\"1.0\"?><!-- a:b --><ns1:X/>", P::proBetha, "<?xml version=\"1.0\"?><!-- a:b --><X/>"},
        {"", P::proBetha, ""},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed
    // input tells which row it was.
    for (const Caso& c : casos)
        EXPECT_EQ(StripNamespacePrefixes(QString::fromUtf8(c.entrada), c.provedor), QString::fromUtf8(c.esperado))
            << c.entrada;
}

TEST(RotinasNFSe, CleaningWorksOnACopy)
{
    // The address holds a colon on purpose: a cleaner that looked for colons outside tags would
    // cut "Rua: X".
    const QString recebido = QStringLiteral("<ns2:Nfse><ns2:Endereco>Rua: X</ns2:Endereco></ns2:Nfse>");
    const QString copia = recebido;
    // Declarations are taken out before prefixes. This input declares nothing, so the first step
    // hands it on unchanged and the second does the work.
    const QString limpo = StripNamespacePrefixes(StripKnownXmlns(recebido), TnfseProvedor::proBetha);
    EXPECT_EQ(limpo, QStringLiteral("<Nfse><Endereco>Rua: X</Endereco></Nfse>"));
    EXPECT_EQ(recebido, copia);
}

TEST(RotinasNFSe, KnownNamespaceDeclarationsGo)
{
    struct Caso {
        const char* entrada;
        const char* esperado;
    };
    // The match is on exact text. A declaration in single quotes stays, one space before the
    // declaration goes with it (so two spaces leave "<A >"), and a namespace outside the known
    // ones, such as Betha's, is kept.
    const Caso casos[] = {
        {"<A xmlns=\"\">", "<A>"},
        {"<A xmlns=\"http://www.abrasf.org.br/nfse.xsd\">", "<A>"},
        {"<A xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">", "<A>"},
        {"<A xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\">", "<A>"},
        {"<A xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_enviar_lote_rps_resposta.xsd\">",
         "<A>"},
        {"<A xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\">", "<A>"},
        {"<A xmlns=\"FISS-LEX\">", "<A>"},
        {"<A xmlns='FISS-LEX'>", "<A xmlns='FISS-LEX'>"},
        {"<A  xmlns=\"FISS-LEX\">", "<A >"},
        {"<A xmlns=\"http://www.betha.com.br/e-nota-contribuinte-ws\">",
         "<A xmlns=\"http://www.betha.com.br/e-nota-contribuinte-ws\">"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(StripKnownXmlns(QLatin1String(c.entrada)), QLatin1String(c.esperado)) << c.entrada;
}

TEST(RotinasNFSe, CityTagLayout)
{
    // "1" stands for a bare Cidade tag and "2" for the rest, empty text included. Cleaning the
    // prefixes turns a "2" into a "1", so the answer depends on whether the caller asks before or
    // after the cleaning.
    EXPECT_EQ(DetectCityTagLayout(QStringLiteral("<a><Cidade>1</Cidade></a>")), QStringLiteral("1"));
    EXPECT_EQ(DetectCityTagLayout(QStringLiteral("<a><ns2:Cidade>1</ns2:Cidade></a>")), QStringLiteral("2"));
    EXPECT_EQ(DetectCityTagLayout(
                  StripNamespacePrefixes(QStringLiteral("<a><ns2:Cidade>1</ns2:Cidade></a>"), TnfseProvedor::proBetha)),
              QStringLiteral("1"));
    EXPECT_EQ(DetectCityTagLayout(QString()), QStringLiteral("2"));
}

// The widths add up to 2 + 4 + 14 + 2 + 15 = 37 for a note: state, year and month, CNPJ, model,
// number. The last case pads and cuts: state 3 becomes "03", date 0 gives "9912", model 156 is cut
// to "15" and the 19-digit number to its first 15 digits.
TEST(RotinasNFSe, KeysHaveTheirFixedWidths)
{
    // May 2017 is what puts "1705" after the state code in both keys; the day and the hour do not
    // show.
    const double maio2017 = ZvUtil::DateTimeToDays(QDateTime(QDate(2017, 5, 22), QTime(14, 30)));
    const QString cnpj = QStringLiteral("11222333000181");
    const QString nota = BuildNFSeKey(35, cnpj, 56, 123, maio2017);
    EXPECT_EQ(nota, QStringLiteral("351705") + cnpj + QStringLiteral("56") + QStringLiteral("000000000000123"));
    EXPECT_EQ(nota.size(), 37);
    // After the model come 21 digits holding both 123 values, zero-filled, so the length is 2 + 4
    // + 14 + 2 + 21 = 43.
    const QString rps = BuildRPSKey(35, cnpj, 0, maio2017, 123, 123, 56);
    EXPECT_EQ(rps, QStringLiteral("351705") + cnpj + QStringLiteral("56000000000123000000123"));
    EXPECT_EQ(rps.size(), 43);
    // Too long a number keeps its first digits; no date is 30/12/1899.
    EXPECT_EQ(BuildNFSeKey(3, cnpj, 156, 1234567890123456789LL, 0),
              QStringLiteral("039912") + cnpj + QStringLiteral("15123456789012345"));
}

} // namespace
