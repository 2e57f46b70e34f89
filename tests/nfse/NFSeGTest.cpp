// The request messages of every operation for every provider: well-formed, every value escaped,
// the Part's edge cases, and the messages of the families with shipped schemas accepted by xmllint.
#include "dfe/nfse/NFSeG.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

using namespace zvnfs;
using P = TnfseProvedor;

namespace {

using TMensagem = QString (TNFSeG::*)();
// Drives the request builder TNFSeG through pointers to its message methods, so one loop can run
// any operation for any provider. In each case preenche fills a new builder, the case may change
// some fields, and only then is the message generated, because the methods read those fields and
// may alter them. The first test crosses providers with operations and looks at form and escaping.
// The second checks single rules through small functions stored in a table. The third puts the
// request element around the message and has xmllint validate the result against a schema file.
struct TOperacaoG {
    const char* nome;
    TMensagem gera;
};
// The sweep over the providers covers what stands in this list, so a new message method needs a
// row here to be tested there. The name serves only to label failures.
const TOperacaoG kOperacoesG[] = {
    {"EnviarLote", &TNFSeG::Gera_DadosMsgEnviarLote},       {"ConsSitLote", &TNFSeG::Gera_DadosMsgConsSitLote},
    {"ConsLote", &TNFSeG::Gera_DadosMsgConsLote},           {"ConsNFSeRPS", &TNFSeG::Gera_DadosMsgConsNFSeRPS},
    {"ConsNFSe", &TNFSeG::Gera_DadosMsgConsNFSe},           {"CancelarNFSe", &TNFSeG::Gera_DadosMsgCancelarNFSe},
    {"GerarNFSe", &TNFSeG::Gera_DadosMsgGerarNFSe},         {"EnviarSincrono", &TNFSeG::Gera_DadosMsgEnviarSincrono},
    {"SubstituirNFSe", &TNFSeG::Gera_DadosMsgSubstituirNFSe}, {"AbrirSessao", &TNFSeG::Gera_DadosMsgAbrirSessao},
    {"FecharSessao", &TNFSeG::Gera_DadosMsgFecharSessao},
};

// A builder filled as an operation fills it, every text holding the markup characters.
void preenche(TNFSeG& g, P provedor, const QString& texto)
{
    g.Provedor = provedor;
    // The layout version follows from the provider, so the two cannot disagree; the schema test
    // reads it again to choose VersaoDados.
    g.VersaoNFSe = ProvedorToVersaoNFSe(provedor);
    g.Identificador = QStringLiteral("Id");
    g.VersaoDados = QStringLiteral("1.00");
    g.VersaoXML = QStringLiteral("1.00");
    g.NumeroLote = QStringLiteral("1412261");
    // Given with its punctuation on purpose: the messages are expected to hold 11222333000181.
    g.SetCNPJ(QStringLiteral("11.222.333/0001-81"));
    g.IM = texto;
    g.QtdeNotas = 1;
    // This field holds finished XML that goes into the batch as markup, unlike the text fields
    // around it, whose values must be escaped.
    g.Notas = QStringLiteral("<Rps/>");
    g.Protocolo = texto;
    g.Senha = texto;
    g.FraseSecreta = texto;
    g.RazaoSocial = texto;
    g.NumeroRps = QStringLiteral("15");
    g.SerieRps = texto;
    g.TipoRps = QStringLiteral("1");
    // The times are midnight, and the expected period shows the dates alone: 2026-12-01 to
    // 2026-12-14.
    g.DataInicial = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    g.DataFinal = QDateTime(QDate(2026, 12, 14), QTime(0, 0));
    g.NumeroNFSe = QStringLiteral("89");
    g.SerieNFSe = texto;
    g.SetCNPJTomador(QStringLiteral("111.444.777-35"));
    g.IMTomador = texto;
    g.NomeInter = texto;
    g.SetCNPJInter(QStringLiteral("11222333000181"));
    // Several rules depend on the city. This one is the default, which the table of rules expects
    // to see turned into 7107 for proIssDSF.
    g.CodMunicipio = 3550308;
    g.CodigoCanc = QStringLiteral("1");
    g.MotivoCanc = texto;
    g.UserWeb = texto;
    g.SenhaWeb = texto;
    g.ChaveAcessoPrefeitura = texto;
    g.CodVerificacaoRPS = texto;
    g.AssinaturaCan = texto;
    g.HashIdent = texto;
}

// Well-formed inside a root of its own (the request element is the operation's).
QString erroDeForma(const QString& msg)
{
    // A message may consist of several elements side by side, which is no XML document by itself,
    // so a root is put around it. The reader also resolves namespaces, so a prefix that the
    // message uses without declaring counts as an error.
    QXmlStreamReader r(QStringLiteral("<r>") + msg + QStringLiteral("</r>"));
    // The reader also reports its end after an error, so malformed input cannot keep this loop
    // running.
    while (!r.atEnd())
        r.readNext();
    // An empty text means well-formed; callers compare with it so that a failure prints the
    // parser's own message.
    return r.hasError() ? r.errorString() : QString();
}

TEST(NFSeG, EveryMessageOfEveryProviderIsWellFormedWithEveryValueEscaped)
{
    // Holds the five characters with a meaning in XML markup: ampersand, both angle brackets and
    // both quotes.
    const QString perigoso = QStringLiteral("a&b<c>\"d'");
    int mensagens = 0;
    // The providers are reached by casting the index, which relies on their values running from 0
    // without gaps.
    for (int i = 0; i < kQuantidadeProvedores; ++i) {
        const P provedor = static_cast<P>(i);
        for (const TOperacaoG& op : kOperacoesG) {
            SCOPED_TRACE(ProvedorToName(provedor).toStdString() + " " + op.nome);
            // A new builder for each pair, since generating can change fields and raise alerts
            // that would carry over to the next operation.
            TNFSeG g;
            preenche(g, provedor, perigoso);
            const QString msg = (g.*op.gera)();
            // An empty message means that the provider does not offer the operation, so there is
            // nothing to parse.
            if (msg.isEmpty())
                continue;
            ++mensagens;
            // Escaped, the value reads "b&lt;c", so finding "b<c" proves that a text went in raw.
            // This check comes before the skip below because it is the one the cancel and
            // substitution messages get here.
            EXPECT_FALSE(msg.contains(QStringLiteral("b<c"))) << msg.toStdString();
            if (op.gera == &TNFSeG::Gera_DadosMsgCancelarNFSe || op.gera == &TNFSeG::Gera_DadosMsgSubstituirNFSe)
                continue; // they close elements the operation opens
            EXPECT_EQ(erroDeForma(msg), QString()) << msg.toStdString();
        }
    }
    // Empty messages are skipped in silence, so without this floor a builder that returned nothing
    // at all would pass.
    EXPECT_GT(mensagens, 300);
}

// One rule of one provider: ajusta changes the filled builder before the message is generated and
// may be left empty, while confere is called without a test and must be set. It receives the
// builder as well as the message, since some rules show in the builder's alerts or in a field it
// has changed.
struct TCasoG {
    const char* nome;
    P provedor;
    TMensagem gera;
    std::function<void(TNFSeG&)> ajusta;
    std::function<void(const QString& msg, TNFSeG& g)> confere;
};

TEST(NFSeG, TheBuilderFollowsTheProvidersRules)
{
    // Makes a check from a piece of expected text. The returned function keeps just the pointer,
    // which is sound for the string literals used here because they last as long as the program.
    const auto contem = [](const char* t) {
        return [t](const QString& m, TNFSeG&) { EXPECT_TRUE(m.contains(QString::fromUtf8(t))) << m.toStdString(); };
    };
    // The opposite check: the text must not occur anywhere in the message.
    const auto semTexto = [](const char* t) {
        return [t](const QString& m, TNFSeG&) { EXPECT_FALSE(m.contains(QString::fromUtf8(t))) << m.toStdString(); };
    };
    // The expected texts rest on the values from preenche and on the filler "123" given in the
    // loop below. The batch id of proWebISS, for example, is "Lote", then the CNPJ 11222333000181,
    // the registration 123 and the batch number 1412261. Where a provider treats one city
    // specially, a second case without a change of city pins the general answer: VrsArq is 4 for
    // 3104007 and 1 for the default city.
    const TCasoG casos[] = {
        {"no id attribute without Identificador", P::proGovDigital, &TNFSeG::Gera_DadosMsgEnviarLote,
         [](TNFSeG& g) { g.Identificador.clear(); }, semTexto(" Id=")},
        {"the batch id of WebISS", P::proWebISS, &TNFSeG::Gera_DadosMsgEnviarLote, {},
         contem("<LoteRps Id=\"Lote112223330001811231412261\">")},
        {"a CNPJ with its marks is its digits", P::proWebISS, &TNFSeG::Gera_DadosMsgConsSitLote, {},
         contem("<Cnpj>11222333000181</Cnpj>")},
        {"a CPF selects Cpf in the CpfCnpj group", P::proVirtual, &TNFSeG::Gera_DadosMsgConsLote,
         [](TNFSeG& g) { g.SetCNPJ(QStringLiteral("111.444.777-35")); },
         contem("<CpfCnpj><Cpf>11144477735</Cpf></CpfCnpj>")},
        {"Betha without a registration writes none", P::proBetha, &TNFSeG::Gera_DadosMsgConsSitLote,
         [](TNFSeG& g) { g.IM.clear(); }, semTexto("InscricaoMunicipal")},
        {"another provider writes it empty, with an alert", P::proWebISS, &TNFSeG::Gera_DadosMsgConsSitLote,
         [](TNFSeG& g) { g.IM.clear(); },
         [](const QString& m, TNFSeG& g) {
             // Both spellings of an empty element mean the same in XML, so either one is accepted.
             EXPECT_TRUE(m.contains(QStringLiteral("<InscricaoMunicipal>"))
                         || m.contains(QStringLiteral("<InscricaoMunicipal/>")))
                 << m.toStdString();
             // The message is still produced; the alert is what tells the caller that a value was
             // absent.
             EXPECT_TRUE(g.PossuiAlertas());
         }},
        {"Betha loses Prefixo3", P::proBetha, &TNFSeG::Gera_DadosMsgEnviarLote,
         [](TNFSeG& g) { g.Prefixo3 = QStringLiteral("ns3:"); },
         [](const QString& m, TNFSeG& g) {
             // With the prefix kept, the message would start with "<ns3:LoteRps" and this would
             // fail.
             EXPECT_TRUE(m.startsWith(QStringLiteral("<LoteRps"))) << m.toStdString();
             // Generating clears the field in the builder itself, so later messages from the same
             // object lack the prefix too.
             EXPECT_EQ(g.Prefixo3, QString());
         }},
        {"the EL batch id", P::proEL, &TNFSeG::Gera_DadosMsgEnviarLote,
         [](TNFSeG& g) {
             // Number and series together form the id: 123 is filled with zeros on the left and
             // the A follows it.
             g.NumeroRps = QStringLiteral("123");
             g.SerieRps = QStringLiteral("A");
         },
         contem("<Id>00000000000123A</Id>")},
        {"Governa's version for 3104007", P::proGoverna, &TNFSeG::Gera_DadosMsgEnviarLote,
         [](TNFSeG& g) { g.CodMunicipio = 3104007; }, contem("<VrsArq>4</VrsArq>")},
        {"Governa's version elsewhere", P::proGoverna, &TNFSeG::Gera_DadosMsgEnviarLote, {},
         contem("<VrsArq>1</VrsArq>")},
        {"no period without a first date", P::proWebISS, &TNFSeG::Gera_DadosMsgConsNFSe,
         [](TNFSeG& g) { g.DataInicial = QDateTime(); }, semTexto("PeriodoEmissao")},
        {"the period with both dates", P::proWebISS, &TNFSeG::Gera_DadosMsgConsNFSe, {},
         contem("<PeriodoEmissao><DataInicial>2026-12-01</DataInicial><DataFinal>2026-12-14</DataFinal>")},
        {"Sao Paulo's synchronous send is never emptied", P::proSP, &TNFSeG::Gera_DadosMsgEnviarSincrono, {},
         contem("<Cabecalho Versao=\"1.00\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ>")},
        {"WebISS has no synchronous send", P::proWebISS, &TNFSeG::Gera_DadosMsgEnviarSincrono, {},
         [](const QString& m, TNFSeG&) { EXPECT_EQ(m, QString()); }},
        {"the CONAM login is escaped", P::proCONAM, &TNFSeG::Gera_DadosMsgConsSitLote,
         [](TNFSeG& g) {
             // The user and the password hold different markup characters, so the expected text
             // shows that both fields are escaped.
             g.UserWeb = QStringLiteral("u&1");
             g.SenhaWeb = QStringLiteral("<s>");
         },
         contem("<Login><CodigoUsuario>u&amp;1</CodigoUsuario><CodigoContribuinte>&lt;s&gt;</CodigoContribuinte></Login>")},
        {"the ISSDigital password is escaped", P::proISSDigital, &TNFSeG::Gera_DadosMsgConsLote,
         [](TNFSeG& g) { g.Senha = QStringLiteral("ab&cd<e"); }, contem("<Senha>ab&amp;cd&lt;e</Senha>")},
        {"the ABRASF cancel closes its request part", P::proWebISS, &TNFSeG::Gera_DadosMsgCancelarNFSe, {},
         [](const QString& m, TNFSeG&) { EXPECT_TRUE(m.endsWith(QStringLiteral("</InfPedidoCancelamento>"))); }},
        {"the substitution closes the request", P::proVirtual, &TNFSeG::Gera_DadosMsgSubstituirNFSe,
         [](TNFSeG& g) { g.Prefixo3 = QStringLiteral("ns3:"); },
         [](const QString& m, TNFSeG&) { EXPECT_TRUE(m.endsWith(QStringLiteral("</InfPedidoCancelamento></ns3:Pedido>"))); }},
        {"no sessions but EL's", P::proWebISS, &TNFSeG::Gera_DadosMsgAbrirSessao, {},
         [](const QString& m, TNFSeG&) { EXPECT_EQ(m, QString()); }},
        {"EL opens a session", P::proEL, &TNFSeG::Gera_DadosMsgAbrirSessao,
         [](TNFSeG& g) { g.SenhaWeb = QStringLiteral("x"); },
         contem("<autenticarContribuinte><identificacaoPrestador>11222333000181</identificacaoPrestador><senha>x</senha>")},
        {"the Equiplano entity", P::proEquiplano, &TNFSeG::Gera_DadosMsgConsSitLote,
         [](TNFSeG& g) { g.CodMunicipio = 4127700; }, contem("<idEntidade>136</idEntidade>")},
        {"the DSF city as its SIAFI code", P::proIssDSF, &TNFSeG::Gera_DadosMsgConsLote, {},
         contem("<CodCidade>7107</CodCidade>")},
    };
    for (const TCasoG& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSeG g;
        // Plain digits here, so that the expected texts can be written out without escapes;
        // escaping has its own cases, which set their own values.
        preenche(g, c.provedor, QStringLiteral("123"));
        // A case written with empty braces holds an empty function, and calling that would throw.
        if (c.ajusta)
            c.ajusta(g);
        const QString msg = (g.*c.gera)();
        // Runs after generating, on the same builder, so it sees what the call left behind.
        c.confere(msg, g);
    }
}

// ---------------------------------------------------------------- schemas

// Betha's send schema asks for the batch's signature, which the web-service frame adds: its batch
// is checked there.
struct TCasoSchema {
    // The opening text, the generated message and the closing text must join into one whole
    // document. For a cancel the opening text also opens InfPedidoCancelamento, which the message
    // itself closes, so the closing text starts with Pedido.
    const char* nome;
    P provedor;
    TMensagem gera;
    const char* abre;  // the request element the operation puts around the message
    const char* fecha;
    const char* schema; // under src/dfe/nfse/schemas
    // Left null for the queries and the cancels, which carry no RPS.
    const char* rps = nullptr; // a batch's RPS, as the writer of the family gives it (tests/fixtures/nfse_rps)
};

TEST(NFSeG, TheFamiliesSchemasAcceptTheRequests)
{
    const QString pasta = QStringLiteral(QUELLOX_SOURCE_DIR "/src/dfe/nfse/schemas/");
    // The 2.04 schema has no namespace of its own: its elements stand in the document's.
    const TCasoSchema casos[] = {
        {"WebISS situation", P::proWebISS, &TNFSeG::Gera_DadosMsgConsSitLote,
         "<ConsultarSituacaoLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">", "</ConsultarSituacaoLoteRpsEnvio>",
         "WEBISS/servico_consultar_situacao_lote_rps_envio.xsd"},
        {"WebISS batch", P::proWebISS, &TNFSeG::Gera_DadosMsgConsLote,
         "<ConsultarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">", "</ConsultarLoteRpsEnvio>",
         "WEBISS/servico_consultar_lote_rps_envio.xsd"},
        {"WebISS note by RPS", P::proWebISS, &TNFSeG::Gera_DadosMsgConsNFSeRPS,
         "<ConsultarNfseRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">", "</ConsultarNfseRpsEnvio>",
         "WEBISS/servico_consultar_nfse_rps_envio.xsd"},
        {"WebISS notes", P::proWebISS, &TNFSeG::Gera_DadosMsgConsNFSe,
         "<ConsultarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse\">", "</ConsultarNfseEnvio>",
         "WEBISS/servico_consultar_nfse_envio.xsd"},
        {"WebISS cancel", P::proWebISS, &TNFSeG::Gera_DadosMsgCancelarNFSe,
         "<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse\"><Pedido><InfPedidoCancelamento Id=\"c1\">",
         "</Pedido></CancelarNfseEnvio>", "WEBISS/servico_cancelar_nfse_envio.xsd"},
        {"Ginfes situation", P::proGINFES, &TNFSeG::Gera_DadosMsgConsSitLote,
         "<ConsultarSituacaoLoteRpsEnvio xmlns=\"http://www.ginfes.com.br/servico_consultar_situacao_lote_rps_envio_v03.xsd\" "
         "xmlns:tipos=\"http://www.ginfes.com.br/tipos_v03.xsd\">",
         "</ConsultarSituacaoLoteRpsEnvio>", "GINFES_V03/servico_consultar_situacao_lote_rps_envio_v03.xsd"},
        {"Ginfes batch", P::proGINFES, &TNFSeG::Gera_DadosMsgConsLote,
         "<ConsultarLoteRpsEnvio xmlns=\"http://www.ginfes.com.br/servico_consultar_lote_rps_envio_v03.xsd\" "
         "xmlns:tipos=\"http://www.ginfes.com.br/tipos_v03.xsd\">",
         "</ConsultarLoteRpsEnvio>", "GINFES_V03/servico_consultar_lote_rps_envio_v03.xsd"},
        {"Ginfes note by RPS", P::proGINFES, &TNFSeG::Gera_DadosMsgConsNFSeRPS,
         "<ConsultarNfseRpsEnvio xmlns=\"http://www.ginfes.com.br/servico_consultar_nfse_rps_envio_v03.xsd\" "
         "xmlns:tipos=\"http://www.ginfes.com.br/tipos_v03.xsd\">",
         "</ConsultarNfseRpsEnvio>", "GINFES_V03/servico_consultar_nfse_rps_envio_v03.xsd"},
        {"Betha situation", P::proBetha, &TNFSeG::Gera_DadosMsgConsSitLote,
         "<b:ConsultarSituacaoLoteRpsEnvio xmlns:b=\"http://www.betha.com.br/e-nota-contribuinte-ws\">",
         "</b:ConsultarSituacaoLoteRpsEnvio>", "BETHA/servico_consultar_situacao_lote_rps_envio_v01.xsd"},
        {"Betha batch", P::proBetha, &TNFSeG::Gera_DadosMsgConsLote,
         "<b:ConsultarLoteRpsEnvio xmlns:b=\"http://www.betha.com.br/e-nota-contribuinte-ws\">",
         "</b:ConsultarLoteRpsEnvio>", "BETHA/servico_consultar_lote_rps_envio_v01.xsd"},
        {"Betha note by RPS", P::proBetha, &TNFSeG::Gera_DadosMsgConsNFSeRPS,
         "<b:ConsultarNfsePorRpsEnvio xmlns:b=\"http://www.betha.com.br/e-nota-contribuinte-ws\">",
         "</b:ConsultarNfsePorRpsEnvio>", "BETHA/servico_consultar_nfse_rps_envio_v01.xsd"},
        {"WebISS send", P::proWebISS, &TNFSeG::Gera_DadosMsgEnviarLote,
         "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">", "</EnviarLoteRpsEnvio>",
         "WEBISS/servico_enviar_lote_rps_envio.xsd", "webiss.xml"},
        {"Ginfes send", P::proGINFES, &TNFSeG::Gera_DadosMsgEnviarLote,
         "<EnviarLoteRpsEnvio xmlns=\"http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd\" "
         "xmlns:tipos=\"http://www.ginfes.com.br/tipos_v03.xsd\">",
         "</EnviarLoteRpsEnvio>", "GINFES_V03/servico_enviar_lote_rps_envio_v03.xsd", "ginfes.xml"},
        {"ABRASF 2.02 send", P::proVirtual, &TNFSeG::Gera_DadosMsgEnviarLote,
         "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">", "</EnviarLoteRpsEnvio>",
         "ABRASF/nfse_v2_02.xsd", "abrasf_v2.xml"},
        {"ABRASF 2.04 batch", P::proVirtual, &TNFSeG::Gera_DadosMsgConsLote,
         "<ConsultarLoteRpsEnvio>", "</ConsultarLoteRpsEnvio>",
         "ABRASF/nfse_v2_04.xsd"},
        {"ABRASF 2.04 note by RPS", P::proVirtual, &TNFSeG::Gera_DadosMsgConsNFSeRPS,
         "<ConsultarNfseRpsEnvio>", "</ConsultarNfseRpsEnvio>",
         "ABRASF/nfse_v2_04.xsd"},
        {"ABRASF 2.04 cancel", P::proVirtual, &TNFSeG::Gera_DadosMsgCancelarNFSe,
         "<CancelarNfseEnvio><Pedido><InfPedidoCancelamento Id=\"c1\">",
         "</Pedido></CancelarNfseEnvio>", "ABRASF/nfse_v2_04.xsd"},
    };
    // One message file in this directory is rewritten for each case, and the directory goes away
    // with the object.
    QTemporaryDir dir;
    for (const TCasoSchema& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSeG g;
        // The ampersand keeps escaping in play: left raw, it would make xmllint reject the
        // document before the schema is even applied.
        preenche(g, c.provedor, QStringLiteral("12&3"));
        g.Protocolo = QStringLiteral("PROT<1>");
        g.SerieRps = QStringLiteral("A");
        // The prefix must be the one that the opening element declares as xmlns:tipos, or the
        // elements using it would belong to no declared namespace.
        if (c.provedor == P::proGINFES)
            g.Prefixo4 = QStringLiteral("tipos:");
        if (c.provedor == P::proBetha)
            g.Protocolo = QStringLiteral("4711"); // a number there
        g.NomeInter.clear();
        // A send is validated with a full RPS from a file in place of the empty element that
        // preenche puts in.
        if (c.rps) {
            QFile rps(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfse_rps/") + QLatin1String(c.rps));
            ASSERT_TRUE(rps.open(QIODevice::ReadOnly));
            // The fixture is inserted as it stands, without the white space around it.
            g.Notas = QString::fromUtf8(rps.readAll()).trimmed();
            g.IM = QStringLiteral("12345");
            // Layout versions from 2 up send their batch as 2.02, the others as 1.00. The
            // proVirtual send is therefore checked against nfse_v2_02.xsd, while its queries and
            // its cancel go to the 2.04 schema.
            g.VersaoDados = VersaoNFSeToNumber(g.VersaoNFSe) >= 2 ? QStringLiteral("2.02") : QStringLiteral("1.00");
        } // the 1.00 rule writes the intermediary's bare Cnpj, which WebISS's schema refuses
        const QString msg = QString::fromUtf8(c.abre) + (g.*c.gera)() + QString::fromUtf8(c.fecha);
        const QString arquivo = dir.filePath(QStringLiteral("msg.xml"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(msg.toUtf8());
        // The file must be closed before xmllint starts, or part of the message could still be in
        // the buffer.
        f.close();
        QProcess xmllint;
        // xmllint reports validation errors on its error stream; merging the streams lets the
        // single readAll below show them.
        xmllint.setProcessChannelMode(QProcess::MergedChannels);
        // The tree is not printed, and nothing is fetched from the network, so whatever a schema
        // imports has to be found locally.
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                                  QStringLiteral("--schema"), pasta + QLatin1String(c.schema), arquivo});
        // Fails too when xmllint is not installed, and being an assertion it ends the test with
        // the remaining cases not run.
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        // The exit code is 0 only if the message parses, the schema loads and the message is valid
        // against it. The message is printed first so that the reported positions can be followed.
        EXPECT_EQ(xmllint.exitCode(), 0) << msg.toStdString() << "\n" << xmllint.readAll().toStdString();
    }
}

} // namespace
