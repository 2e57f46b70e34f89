// The item tax groups after ICMS through the whole writer: when each group is written, its
// variant by situation code, the conflicting forms and their alerts, the service tax with its
// checks, the interstate share and the returned tax, each document checked against its schema.
#include "NFeExemplo.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/nfe/NFeW.h"

#include <gtest/gtest.h>

using namespace zvConversao;

namespace {

// Checks the XML that TNFeW writes for the tax groups of a single item. A case starts from the
// example NF-e of a given layout version and model, changes a few fields of its first item, runs
// GerarXml, and compares the text of one group, tags included, with a literal. The shared runner,
// and the PIS and COFINS loop, which sets both taxes from one row, also compare the alerts and the
// schema result. Since a group is compared as text, a change in tag order, number of decimals or
// presence fails the case. Each case builds its own model and writer, so nothing carries over
// between them.
TDecimal4 d4NFeWImpostos(double v)
{
    return TDecimal4::DeDouble(v);
}

// Every occurrence of the group TAG in the first item, joined (one text per occurrence).
QString gruposNFeWImpostos(const QByteArray& xml, const QString& tag)
{
    // The writer's bytes are Windows-1252, so they are decoded before searching; the positions
    // below are then character positions in the decoded text, not byte offsets.
    const QString t = Codificacao::DeWindows1252(xml);
    // The first </det> bounds the search, so groups of later items or of the totals are not picked
    // up. If there is no </det>, this is -1, the loop never runs and the result is empty, the same
    // as for an absent group.
    const qsizetype fimImposto = t.indexOf(QLatin1String("</det>"));
    // The closing bracket is part of the search text, so asking for PIS does not match <PISST> or
    // <PISAliq>. It also means that an opening tag carrying attributes would not be found.
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    QString r;
    qsizetype i = t.indexOf(abre);
    while (i >= 0 && i < fimImposto) {
        const qsizetype f = t.indexOf(fecha, i);
        // An opening tag with no closing tag ends the search; the groups already collected are
        // still returned.
        if (f < 0)
            break;
        r += t.mid(i, f - i + fecha.size());
        // The search resumes at the closing tag just found. That tag starts with "</", so it
        // cannot match the opening text again, and the loop always moves forward. Two sibling
        // PISST groups therefore come out joined, in document order.
        i = t.indexOf(abre, f);
    }
    return r;
}

// One row of the table-driven tests. The expected text and the schema result are separate, because
// a row may expect exact output that the schema refuses, as the rows with both ST forms do.
struct TCasoNFeWImpostos {
    const char* nome;
    double versao;
    int modelo;
    // A plain function pointer, so the lambdas in the tables cannot capture anything. It receives
    // the options as well as the model, since some rows depend on a writer switch. nullptr leaves
    // the example as it is.
    void (*preenche)(TNFe&, TNFeW::TGeradorOpcoes&);
    const char* tag;
    const char* esperado; // every occurrence of the group in the item; "" for none
    bool valido;
    const char* alerta;   // the one alert expected (its end), or none
};

// Runs one row from start to finish. The checks are EXPECT, so a wrong group text does not hide a
// wrong alert or schema result of the same row, and the trace names the row that failed.
void rodaNFeWImpostos(const TCasoNFeWImpostos& caso)
{
    SCOPED_TRACE(caso.nome);
    TNFe nfe = NFeExemploNaVersao(caso.versao, caso.modelo);
    // The writer is built before the model is filled because preenche needs its options. This
    // works because the writer reads the caller's nfe when GerarXml runs; a writer that copied the
    // model here would miss the changes.
    TNFeW w(nfe);
    if (caso.preenche)
        caso.preenche(nfe, w.Opcoes());
    w.GerarXml();
    const QByteArray xml = w.Gerador().ArquivoFormatoXML;
    EXPECT_EQ(gruposNFeWImpostos(xml, QLatin1String(caso.tag)).toStdString(), std::string(caso.esperado));
    ConfereAlertaNFe(w.Gerador().ListaDeAlertas, caso.alerta);
    QString erro;
    EXPECT_EQ(ValidaNoSchema(xml, erro), caso.valido) << erro.toStdString();
}

// These helpers return references into the caller's document, so assigning through them changes
// what the writer will read. They need at least one item in Det.
TIPI& ipiNFeWImpostos(TNFe& nfe) { return nfe.Det[0].Imposto.IPI; }
TPIS& pisNFeWImpostos(TNFe& nfe) { return nfe.Det[0].Imposto.PIS; }
TCOFINS& cofinsNFeWImpostos(TNFe& nfe) { return nfe.Det[0].Imposto.COFINS; }

// The untouched item has CST 00. With no values and no cEnq it gets no group, yet a cEnq of 301
// alone is enough to write one with zero values. An empty cEnq is written as 999 once another
// reason calls for the group.
TEST(NFeWImpostos, IPI)
{
    const TCasoNFeWImpostos casos[] = {
        {"tributado por valor, enquadramento vazio", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TIPI& i = ipiNFeWImpostos(n);
             i.CST = TpcnCstIpi::ipi50;
             i.vBC = d4NFeWImpostos(100);
             i.pIPI = d4NFeWImpostos(10);
             i.vIPI = d4NFeWImpostos(10);
         },
         "IPI",
         "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI>"
         "</IPITrib></IPI>",
         true, nullptr},
        {"00 sem valores nem enquadramento", 4.00, 55, nullptr, "IPI", "", true, nullptr},
        {"00 sem valores com enquadramento", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { ipiNFeWImpostos(n).cEnq = QStringLiteral("301"); }, "IPI",
         "<IPI><cEnq>301</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"
         "</IPITrib></IPI>",
         true, nullptr},
        {"não tributado", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { ipiNFeWImpostos(n).CST = TpcnCstIpi::ipi53; }, "IPI",
         "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>", true, nullptr},
        {"não tributado sem a opção", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes& o) {
             ipiNFeWImpostos(n).CST = TpcnCstIpi::ipi53;
             // The switch must be on by default, since the row before this one gets its IPINT
             // group without setting it. Turned off, it removes the whole IPI group for CST 53,
             // not just the inner part.
             o.GerarTagIPIparaNaoTributado = false;
         },
         "IPI", "", true, nullptr},
        {"valor e quantidade juntos: vale a quantidade", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TIPI& i = ipiNFeWImpostos(n);
             i.CST = TpcnCstIpi::ipi99;
             i.vBC = d4NFeWImpostos(100);
             i.pIPI = d4NFeWImpostos(10);
             i.qUnid = d4NFeWImpostos(5);
             i.vUnid = d4NFeWImpostos(2);
             // Both forms give the same tax, 100 at 10% and 5 units at 2.00, so vIPI is 10.00
             // whichever one is kept. The expected text keeps qUnid and vUnid, drops vBC and pIPI,
             // and one alert reports the conflict.
             i.vIPI = d4NFeWImpostos(10);
         },
         "IPI",
         "<IPI><cEnq>999</cEnq><IPITrib><CST>99</CST><qUnid>5.0000</qUnid><vUnid>2.0000</vUnid><vIPI>10.00</vIPI>"
         "</IPITrib></IPI>",
         true,
         "ID:O07/IPITrib(IPI Tributável) - As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG "
         "<qUnid> e <vUnid>."},
        {"selo e produtor em 3.10", 3.10, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TIPI& i = ipiNFeWImpostos(n);
             i.CST = TpcnCstIpi::ipi50;
             i.clEnq = QStringLiteral("00001");
             i.CNPJProd = QStringLiteral("11444777000161");
             i.cSelo = QStringLiteral("SELO123");
             i.qSelo = 3;
             // A cEnq that is filled in goes out as given, here 101, and is not replaced by 999.
             // It follows the producer and seal tags in the output, whatever the order of the
             // assignments here.
             i.cEnq = QStringLiteral("101");
             i.vBC = d4NFeWImpostos(100);
             i.pIPI = d4NFeWImpostos(5);
             i.vIPI = d4NFeWImpostos(5);
         },
         "IPI",
         "<IPI><clEnq>00001</clEnq><CNPJProd>11444777000161</CNPJProd><cSelo>SELO123</cSelo><qSelo>3</qSelo>"
         "<cEnq>101</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.0000</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>",
         true, nullptr},
        {"NFC-e nunca tem IPI", 4.00, 65,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // Same values as the first row of the table; only the model differs, 65 instead of
             // 55, so the missing group comes from the model alone.
             TIPI& i = ipiNFeWImpostos(n);
             i.CST = TpcnCstIpi::ipi50;
             i.vBC = d4NFeWImpostos(100);
             i.pIPI = d4NFeWImpostos(10);
             i.vIPI = d4NFeWImpostos(10);
         },
         "IPI", "", true, nullptr},
    };
    for (const auto& c : casos)
        rodaNFeWImpostos(c);
}

// The framing code put in for an empty one stays in the model.
TEST(NFeWImpostos, EnquadramentoPadraoFicaNoModelo)
{
    // The document is read again after writing, which shows that GerarXml changes its input.
    // Writing the same object twice is thus not the same as writing two fresh ones: the second run
    // finds cEnq already filled, and that field can by itself cause an IPI group.
    TNFe nfe = NFeExemploNaVersao(4.00, 55);
    nfe.Det[0].Imposto.IPI.CST = TpcnCstIpi::ipi53;
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_EQ(nfe.Det[0].Imposto.IPI.cEnq, QStringLiteral("999"));
}

// Two separate reasons write the II group: a CFOP such as 3102, even with all values at zero, or
// values in the group while the CFOP stays as in the example. With neither, no group appears. Once
// written, the four tags are all present, with 0.00 for those not set.
TEST(NFeWImpostos, ImpostoDeImportacao)
{
    const TCasoNFeWImpostos casos[] = {
        {"importação sem valores", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.Det[0].Prod.CFOP = QStringLiteral("3102"); }, "II",
         "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>", true, nullptr},
        {"venda interna sem valores", 4.00, 55, nullptr, "II", "", true, nullptr},
        {"valor do imposto", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TII& ii = n.Det[0].Imposto.II;
             ii.vBc = d4NFeWImpostos(500);
             ii.vDespAdu = d4NFeWImpostos(20);
             ii.vII = d4NFeWImpostos(60);
         },
         "II", "<II><vBC>500.00</vBC><vDespAdu>20.00</vDespAdu><vII>60.00</vII><vIOF>0.00</vIOF></II>", true, nullptr},
    };
    for (const auto& c : casos)
        rodaNFeWImpostos(c);
}

// PIS and COFINS share one scheme: each case sets both the same way and checks both groups.
struct TCasoPisCofinsNFeWImpostos {
    const char* nome;
    int modelo;
    TpcnCstPis pis;
    TpcnCstCofins cofins;
    double vBC, aliquota, valor, qBCProd, vAliqProd;
    const char* pisEsperado;
    const char* cofinsEsperado;
    bool valido;
    int alertas;
};

// The situation code picks the inner group: 01 and 02 give Aliq, 03 gives Qtde, 04 and 07 give NT,
// 49 and 99 give Outr. With all values at zero, model 65 leaves out both groups for 01 and 50 but
// still writes them for 07 and 49, while model 55 writes 01 with zeros.
TEST(NFeWImpostos, PISeCOFINSPorSituacao)
{
    using P = TpcnCstPis;
    using K = TpcnCstCofins;
    const TCasoPisCofinsNFeWImpostos casos[] = {
        {"01 NF-e sem valores", 55, P::pis01, K::cof01, 0, 0, 0, 0, 0,
         "<PIS><PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISAliq></PIS>",
         "<COFINS><COFINSAliq><CST>01</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</vCOFINS>"
         "</COFINSAliq></COFINS>",
         true, 0},
        {"01 NFC-e sem valores", 65, P::pis01, K::cof01, 0, 0, 0, 0, 0, "", "", true, 0},
        {"02 com valores", 55, P::pis02, K::cof02, 91, 1.65, 1.5, 0, 0,
         "<PIS><PISAliq><CST>02</CST><vBC>91.00</vBC><pPIS>1.6500</pPIS><vPIS>1.50</vPIS></PISAliq></PIS>",
         "<COFINS><COFINSAliq><CST>02</CST><vBC>91.00</vBC><pCOFINS>1.6500</pCOFINS><vCOFINS>1.50</vCOFINS>"
         "</COFINSAliq></COFINS>",
         true, 0},
        {"03 por quantidade", 55, P::pis03, K::cof03, 0, 0, 5, 10, 0.5,
         "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>5.00</vPIS>"
         "</PISQtde></PIS>",
         "<COFINS><COFINSQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
         "<vCOFINS>5.00</vCOFINS></COFINSQtde></COFINS>",
         true, 0},
        {"07 NFC-e sem valores", 65, P::pis07, K::cof07, 0, 0, 0, 0, 0, "<PIS><PISNT><CST>07</CST></PISNT></PIS>",
         "<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>", true, 0},
        {"04 NF-e", 55, P::pis04, K::cof04, 0, 0, 0, 0, 0, "<PIS><PISNT><CST>04</CST></PISNT></PIS>",
         "<COFINS><COFINSNT><CST>04</CST></COFINSNT></COFINS>", true, 0},
        {"49 NFC-e sem valores", 65, P::pis49, K::cof49, 0, 0, 0, 0, 0,
         "<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>",
         "<COFINS><COFINSOutr><CST>49</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</vCOFINS>"
         "</COFINSOutr></COFINS>",
         true, 0},
        {"50 NFC-e sem valores fica de fora", 65, P::pis50, K::cof50, 0, 0, 0, 0, 0, "", "", true, 0},
        {"99 por valor", 55, P::pis99, K::cof99, 100, 0.65, 0.65, 0, 0,
         "<PIS><PISOutr><CST>99</CST><vBC>100.00</vBC><pPIS>0.6500</pPIS><vPIS>0.65</vPIS></PISOutr></PIS>",
         "<COFINS><COFINSOutr><CST>99</CST><vBC>100.00</vBC><pCOFINS>0.6500</pCOFINS><vCOFINS>0.65</vCOFINS>"
         "</COFINSOutr></COFINS>",
         true, 0},
        {"99 com as duas formas: vale a quantidade", 55, P::pis99, K::cof99, 100, 0.65, 5, 10, 0.5,
         "<PIS><PISOutr><CST>99</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>5.00</vPIS>"
         "</PISOutr></PIS>",
         "<COFINS><COFINSOutr><CST>99</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
         "<vCOFINS>5.00</vCOFINS></COFINSOutr></COFINS>",
         true, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nfe = NFeExemploNaVersao(4.00, c.modelo);
        TPIS& pis = pisNFeWImpostos(nfe);
        pis.CST = c.pis;
        pis.vBC = d4NFeWImpostos(c.vBC);
        pis.pPIS = d4NFeWImpostos(c.aliquota);
        pis.vPIS = d4NFeWImpostos(c.valor);
        pis.qBCProd = d4NFeWImpostos(c.qBCProd);
        pis.vAliqProd = d4NFeWImpostos(c.vAliqProd);
        TCOFINS& cof = cofinsNFeWImpostos(nfe);
        cof.CST = c.cofins;
        cof.vBC = d4NFeWImpostos(c.vBC);
        cof.pCOFINS = d4NFeWImpostos(c.aliquota);
        cof.vCOFINS = d4NFeWImpostos(c.valor);
        cof.qBCProd = d4NFeWImpostos(c.qBCProd);
        cof.vAliqProd = d4NFeWImpostos(c.vAliqProd);
        // 123 appears nowhere in the expected texts, so if this field reached the XML the
        // comparison of the COFINS group would fail.
        cof.vBCProd = d4NFeWImpostos(123); // never written
        TNFeW w(nfe);
        w.GerarXml();
        const QByteArray xml = w.Gerador().ArquivoFormatoXML;
        EXPECT_EQ(gruposNFeWImpostos(xml, QStringLiteral("PIS")).toStdString(), std::string(c.pisEsperado));
        EXPECT_EQ(gruposNFeWImpostos(xml, QStringLiteral("COFINS")).toStdString(), std::string(c.cofinsEsperado));
        const QStringList& alertas = w.Gerador().ListaDeAlertas;
        // ASSERT rather than EXPECT, because the lines below index the list: a wrong count must
        // stop the test before alertas[0] or alertas[1] is read. It also ends the test for the
        // remaining rows.
        ASSERT_EQ(alertas.size(), c.alertas) << alertas.join(QLatin1Char('\n')).toStdString();
        // Two alerts mean one for each tax, PIS first and then COFINS. Only the end of each is
        // compared, so text in front of the ID does not matter.
        if (c.alertas == 2) {
            EXPECT_TRUE(alertas[0].endsWith(
                s("ID:Q05/PISOutr(Grupo PIS outras operações) - As TAG <vBC> e <pPIS> não podem ser informadas em "
                  "conjunto com as TAG <qBCProd> e <vAliqProd>.")))
                << alertas[0].toStdString();
            EXPECT_TRUE(alertas[1].endsWith(
                s("ID:S05/COFINSOutr(Grupo COFINS outras operações) - As TAG <vBC> e <pCOFINS> não podem ser "
                  "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>.")))
                << alertas[1].toStdString();
        }
        QString erro;
        EXPECT_EQ(ValidaNoSchema(xml, erro), c.valido) << erro.toStdString();
    }
}

TEST(NFeWImpostos, AliquotasDePISComDuasCasasAntesDe310)
{
    for (const double versao : {2.00, 3.10}) {
        TNFe nfe = NFeExemploNaVersao(versao, 55);
        pisNFeWImpostos(nfe).pPIS = d4NFeWImpostos(1.65);
        TNFeW w(nfe);
        w.GerarXml();
        // Comparing with 3.10 is exact here because the loop value comes from the same literal. A
        // rate of 1.65 is expected as 1.65 in 2.00 and as 1.6500 in 3.10, so the version itself
        // already belongs to the four-decimal side.
        EXPECT_TRUE(gruposNFeWImpostos(w.Gerador().ArquivoFormatoXML, QStringLiteral("PIS"))
                        .contains(versao < 3.10 ? QLatin1String("<pPIS>1.65</pPIS>") : QLatin1String("<pPIS>1.6500</pPIS>")))
            << versao;
    }
}

// The ST groups have no situation code, so the filled fields choose the form. A tax value alone,
// such as vPIS 5, writes nothing. Unlike IPI and the Outr groups, where quantity wins, filling
// both forms here writes both groups.
TEST(NFeWImpostos, SubstituicaoTributariaDePISeCOFINS)
{
    const TCasoNFeWImpostos casos[] = {
        {"PIS ST por valor", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TPISST& p = n.Det[0].Imposto.PISST;
             p.vBc = d4NFeWImpostos(100);
             p.pPis = d4NFeWImpostos(1.65);
             p.vPIS = d4NFeWImpostos(1.65);
         },
         "PISST", "<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISST>", true, nullptr},
        // Both forms: the alert, then one group of each form (which the schema refuses).
        {"PIS ST com as duas formas", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TPISST& p = n.Det[0].Imposto.PISST;
             p.vBc = d4NFeWImpostos(100);
             p.pPis = d4NFeWImpostos(1.65);
             p.qBCProd = d4NFeWImpostos(10);
             p.vAliqProd = d4NFeWImpostos(0.5);
             // The single vPIS is repeated in both groups. 5.00 fits the quantity form, 10 at 0.5,
             // and not the value form, 100 at 1.65%, yet it is written unchanged in each: the tax
             // is copied from the model, not worked out again.
             p.vPIS = d4NFeWImpostos(5);
         },
         "PISST",
         "<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>5.00</vPIS></PISST>"
         "<PISST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>5.00</vPIS></PISST>",
         false,
         "ID:R01/PISST(Grupo de PIS Substituição Tributária) - As TAG <vBC> e <pPIS> não podem ser informadas em "
         "conjunto com as TAG <qBCProd> e <vAliqProd>."},
        {"PIS ST só com o valor", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.Det[0].Imposto.PISST.vPIS = d4NFeWImpostos(5); }, "PISST", "", true,
         nullptr},
        {"COFINS ST por quantidade", 3.10, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TCOFINSST& p = n.Det[0].Imposto.COFINSST;
             p.qBCProd = d4NFeWImpostos(10);
             p.vAliqProd = d4NFeWImpostos(0.75);
             p.vCOFINS = d4NFeWImpostos(7.5);
         },
         "COFINSST",
         "<COFINSST><qBCProd>10.0000</qBCProd><vAliqProd>0.7500</vAliqProd><vCOFINS>7.50</vCOFINS></COFINSST>", true,
         nullptr},
        {"COFINS ST com as duas formas", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TCOFINSST& p = n.Det[0].Imposto.COFINSST;
             p.vBC = d4NFeWImpostos(100);
             p.pCOFINS = d4NFeWImpostos(7.6);
             p.qBCProd = d4NFeWImpostos(10);
             p.vAliqProd = d4NFeWImpostos(0.75);
             p.vCOFINS = d4NFeWImpostos(7.6);
         },
         "COFINSST",
         "<COFINSST><vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSST>"
         "<COFINSST><qBCProd>10.0000</qBCProd><vAliqProd>0.7500</vAliqProd><vCOFINS>7.60</vCOFINS></COFINSST>",
         false,
         "ID:T01/COFINSST(Grupo de COFINS Substituição Tributária) - As TAG <vBC> e <pCOFINS> não podem ser "
         "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>."},
    };
    for (const auto& c : casos)
        rodaNFeWImpostos(c);
}

// A service item: IPI (from 3.00) and ISSQN instead of ICMS.
void servicoNFeWImpostos(TNFe& n, const char* cListServ)
{
    TISSQN& iss = n.Det[0].Imposto.ISSQN;
    iss.vBC = d4NFeWImpostos(100);
    iss.vAliq = d4NFeWImpostos(5);
    iss.vISSQN = d4NFeWImpostos(5);
    iss.cMunFG = 3550308;
    iss.cListServ = QString::fromLatin1(cListServ);
    iss.indISS = TpcnindISS::iiExigivel;
    iss.indIncentivo = TpcnindIncentivo::iiNao;
}

// A failed check on a service item only adds an alert: the group is still written with the value
// given, and the document still passes the schema. The list check runs only with
// ValidarListaServicos on, as the two 14.99 rows show, while the municipality check needs no
// option.
TEST(NFeWImpostos, ISSQN)
{
    const TCasoNFeWImpostos casos[] = {
        {"serviço 14.01", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes& o) {
             servicoNFeWImpostos(n, "14.01");
             o.ValidarListaServicos = true;
         },
         "ISSQN",
         "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
         "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>",
         true, nullptr},
        {"deduções e retenção em 3.10", 3.10, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             servicoNFeWImpostos(n, "14.01");
             TISSQN& iss = n.Det[0].Imposto.ISSQN;
             iss.vDeducao = d4NFeWImpostos(10);
             iss.vDescCond = d4NFeWImpostos(2);
             iss.vISSRet = d4NFeWImpostos(5);
             iss.indISSRet = TpcnindISSRet::iirSim; // never written
             iss.cServico = QStringLiteral("1401");
             iss.cMun = 3550308;
             iss.nProcesso = QStringLiteral("PROC-1");
         },
         "ISSQN",
         "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
         "<cListServ>14.01</cListServ><vDeducao>10.00</vDeducao><vDescCond>2.00</vDescCond><vISSRet>5.00</vISSRet>"
         "<indISS>1</indISS><cServico>1401</cServico><cMun>3550308</cMun><nProcesso>PROC-1</nProcesso>"
         "<indIncentivo>2</indIncentivo></ISSQN>",
         true, nullptr},
        {"item fora da lista", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes& o) {
             servicoNFeWImpostos(n, "14.99");
             o.ValidarListaServicos = true;
         },
         "ISSQN",
         "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
         "<cListServ>14.99</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>",
         true, "ID:U06/cListServ(Lista Prestação de Serviços) - Conteúdo inválido."},
        {"item fora da lista sem a opção", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { servicoNFeWImpostos(n, "14.99"); }, "ISSQN",
         "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
         "<cListServ>14.99</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>",
         true, nullptr},
        {"município inválido", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             servicoNFeWImpostos(n, "14.01");
             // Only the last digit differs from the 3550308 set by the helper, so the code keeps
             // the right length and shape and still raises the alert. It is assigned after the
             // helper, which would otherwise overwrite it.
             n.Det[0].Imposto.ISSQN.cMunFG = 3550309;
         },
         "ISSQN",
         "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550309</cMunFG>"
         "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>",
         true, "ID:U05/cMunFG(Código do Município FG) - Conteúdo inválido."},
    };
    for (const auto& c : casos)
        rodaNFeWImpostos(c);
}

// Before 3.10 the service-list item is its number and the tax situation follows it.
TEST(NFeWImpostos, ISSQNDoLeiaute200)
{
    TNFe nfe = NFeExemploNaVersao(2.00, 55);
    servicoNFeWImpostos(nfe, "1401");
    nfe.Det[0].Imposto.ISSQN.cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL;
    TNFeW w(nfe);
    // The list check is switched on so that the test shows "1401", without the dot, being accepted
    // in this layout.
    w.Opcoes().ValidarListaServicos = true;
    w.GerarXml();
    EXPECT_EQ(gruposNFeWImpostos(w.Gerador().ArquivoFormatoXML, QStringLiteral("ISSQN")).toStdString(),
              "<ISSQN><vBC>100.00</vBC><vAliq>5.00</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
              "<cListServ>1401</cListServ><cSitTrib>N</cSitTrib></ISSQN>");
    // Only alerts that mention cListServ matter here; others would not fail the test. The rate
    // also has two decimals in this layout, 5.00 instead of 5.0000.
    EXPECT_FALSE(w.Gerador().ListaDeAlertas.join(QLatin1Char('\n')).contains(QLatin1String("cListServ")));
}

TEST(NFeWImpostos, PartilhaInterestadualEDevolucao)
{
    // The numbers fit together: 18% less 12% leaves 6% of the base of 100, and the full 100% share
    // puts 6.00 in vICMSUFDest, while 2% of 100 gives the 2.00 of vFCPUFDest. vICMSUFRemet is not
    // set and is still written as 0.00.
    auto partilha = [](TNFe& n, TNFeW::TGeradorOpcoes&) {
        TICMSUFDest& d = n.Det[0].Imposto.ICMSUFDest;
        d.vBCUFDest = d4NFeWImpostos(100);
        d.vBCFCPUFDest = d4NFeWImpostos(100);
        d.pFCPUFDest = d4NFeWImpostos(2);
        d.pICMSUFDest = d4NFeWImpostos(18);
        d.pICMSInter = d4NFeWImpostos(12);
        d.pICMSInterPart = d4NFeWImpostos(100);
        d.vFCPUFDest = d4NFeWImpostos(2);
        d.vICMSUFDest = d4NFeWImpostos(6);
    };
    // Both versions use the same filler, so the differences come from the layout: 3.10 leaves out
    // vBCFCPUFDest although the model has it set. In both, pICMSInter has two decimals while the
    // other percentages have four. A base with no share percentage gives no group at all.
    const TCasoNFeWImpostos casos[] = {
        {"partilha em 4.00", 4.00, 55, partilha, "ICMSUFDest",
         "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest><pFCPUFDest>2.0000</pFCPUFDest>"
         "<pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart>"
         "<vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>",
         true, nullptr},
        {"partilha em 3.10", 3.10, 55, partilha, "ICMSUFDest",
         "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pFCPUFDest>2.0000</pFCPUFDest>"
         "<pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart>"
         "<vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>",
         true, nullptr},
        {"sem percentual de partilha", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.Det[0].Imposto.ICMSUFDest.vBCUFDest = d4NFeWImpostos(100); },
         "ICMSUFDest", "", true, nullptr},
        {"devolução", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // The returned tax sits in an IPI tag nested inside impostoDevol, so the row searches
             // for the outer tag. A search for IPI on this item would also pick up the nested one.
             n.Det[0].pDevol = d4NFeWImpostos(100);
             n.Det[0].vIPIDevol = d4NFeWImpostos(10);
         },
         "impostoDevol", "<impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>10.00</vIPIDevol></IPI></impostoDevol>",
         true, nullptr},
    };
    for (const auto& c : casos)
        rodaNFeWImpostos(c);
}

} // namespace
