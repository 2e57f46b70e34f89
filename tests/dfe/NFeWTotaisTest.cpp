// The groups after the items through the whole writer: totals by layout, transport, billing with
// its 120 bills, payment in 4.00 and 3.10, the observations (their field names escaped), export,
// purchase and sugar cane, each with its occurrence limits; and the address helpers with the
// IBGE list files.
#include "NFeExemplo.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeW.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

using namespace zvConversao;
using namespace zvConversaoNFe;

namespace {

// Amounts in this file go through this one conversion, so a case can state them as plain literals
// such as 45.5.
TDecimal4 d4NFeWTotais(double v)
{
    return TDecimal4::DeDouble(v);
}

// Gives the day count of midnight on the date, so a field set from it carries no time of day. A
// field left at 0 stands for a date that was not given, which is what the case with the missing
// service date relies on.
double diaNFeWTotais(int ano, int mes, int dia)
{
    return ZvUtil::DateTimeToDays(QDateTime(QDate(ano, mes, dia), QTime(0, 0)));
}

// Starts each case from the shared example note for the layout and model. The complementary text
// is emptied here so that the note has no infAdic group of its own; otherwise the case that
// expects no such group would fail, and the observation cases would carry a text they did not set.
TNFe exemploNFeWTotais(double versao, int modelo = 55)
{
    TNFe nfe = NFeExemploNaVersao(versao, modelo);
    nfe.InfAdic.infCpl.clear();
    return nfe;
}

// From the first start tag of TAG (bare or with attributes) to the last end tag of TAG; empty
// when the document has none.
QString grupoNFeWTotais(const QByteArray& xml, const QString& tag)
{
    // The writer delivers Windows-1252 bytes. Decoding them first lets accented text be compared
    // with the UTF-8 literals of the cases.
    const QString t = Codificacao::DeWindows1252(xml);
    // The closing bracket is part of the search, so looking for transp cannot stop at the start of
    // transporta.
    qsizetype i = t.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    // The second search covers start tags with attributes, such as obsCont with its xCampo. Here
    // the space plays the part of the bracket and keeps longer names out.
    const qsizetype comAtributo = t.indexOf(QLatin1Char('<') + tag + QLatin1Char(' '));
    // Whichever form comes first in the document wins; a result of -1 means that form was not
    // found and must not win over a real position.
    if (i < 0 || (comAtributo >= 0 && comAtributo < i))
        i = comAtributo;
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    // Searching from the end makes repeated siblings come back as one piece: for two pag groups in
    // a row the result runs from the first start tag to the second end tag, and includes anything
    // that lies between them.
    const qsizetype f = t.lastIndexOf(fecha);
    // A missing end tag gives f = -1, which is below every valid i, so this test covers that case
    // too. A self-closed element such as dCompet written empty matches neither search and also
    // comes back as empty text.
    if (i < 0 || f < i)
        return {};
    // The length has to include the end tag itself: with the start at 10 and a 7-character end tag
    // found at 30, it is 30 - 10 + 7 = 27 characters.
    return t.mid(i, f - i + fecha.size());
}

// One row of a table-driven test: how to prepare the note, which group to cut out of the document,
// and the exact text, schema verdict and alerts expected for it.
struct TCasoNFeWTotais {
    const char* nome;
    double versao;
    int modelo;
    // A plain function pointer, so the lambdas given here must not capture anything. nullptr
    // leaves the example note as it is. The options are passed as well because some cases need a
    // check switched on.
    void (*preenche)(TNFe&, TNFeW::TGeradorOpcoes&);
    const char* tag;
    const char* esperado; // "" for no group
    // The schema verdict, which is independent of the alerts: the transport case with the wrong
    // municipality raises an alert and still validates.
    bool valido;
    // The list does not own its elements. They live as long as the local array of cases that was
    // brace-initialised with them, so a case must not be copied out of its test and used later.
    std::initializer_list<const char*> alertas; // the ends of the alerts, in order
};

// Runs one case from note to XML and checks the three results separately: the group's text, the
// alerts and the schema. None of the checks aborts, so one run shows everything that differs in a
// case.
void rodaNFeWTotais(const TCasoNFeWTotais& caso)
{
    // The cases share this function, so without the trace a failure would not tell which row it
    // belongs to.
    SCOPED_TRACE(caso.nome);
    TNFe nfe = exemploNFeWTotais(caso.versao, caso.modelo);
    // The writer has to exist before the note is filled, since the options handed to the case
    // belong to it. The order works because the writer sees changes made to the note up to the
    // call of GerarXml; nothing may be filled in after that call.
    TNFeW w(nfe);
    if (caso.preenche)
        caso.preenche(nfe, w.Opcoes());
    // The return value is left unread because the alert list below says more: an expected alert
    // must appear with its own text and in its place.
    w.GerarXml();
    const QByteArray xml = w.Gerador().ArquivoFormatoXML;
    EXPECT_EQ(grupoNFeWTotais(xml, QLatin1String(caso.tag)).toStdString(), std::string(caso.esperado));
    ConfereAlertasNFe(w.Gerador().ListaDeAlertas, caso.alertas);
    QString erro;
    // The whole document is validated, not just the group, so the rest of the example note has to
    // be valid in the layout as well.
    EXPECT_EQ(ValidaNoSchema(xml, erro), caso.valido) << erro.toStdString();
}

// ---- totals -------------------------------------------------------------------------------------

TEST(NFeWTotais, TotaisDoICMSPorLeiaute)
{
    // Shared by the 4.00 and 3.10 rows, so that the difference between their expected texts comes
    // from the layout alone. The totals are reset first, because amounts left over from the
    // example note would show up in the group.
    auto totais = [](TNFe& n, TNFeW::TGeradorOpcoes&) {
        TICMSTot& t = n.Total.ICMSTot;
        t = TICMSTot{};
        t.vBC = d4NFeWTotais(45.5);
        t.vICMS = d4NFeWTotais(8.19);
        t.vProd = d4NFeWTotais(45.5);
        t.vPIS = d4NFeWTotais(0.75);
        t.vCOFINS = d4NFeWTotais(3.46);
        t.vNF = d4NFeWTotais(99.99); // the model's own, not a sum
        t.vTotTrib = d4NFeWTotais(12.3);
    };
    // With the same input, 4.00 adds vFCP, vFCPST, vFCPSTRet and vIPIDevol, and 3.10 leaves them
    // out. Most amounts are written even at zero, while vTotTrib and the two interstate shares
    // appear only when they have a value; the rows show both situations.
    const TCasoNFeWTotais casos[] = {
        {"4.00", 4.00, 55, totais, "ICMSTot",
         "<ICMSTot><vBC>45.50</vBC><vICMS>8.19</vICMS><vICMSDeson>0.00</vICMSDeson><vFCPUFDest>0.00</vFCPUFDest>"
         "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
         "<vProd>45.50</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
         "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.75</vPIS><vCOFINS>3.46</vCOFINS><vOutro>0.00</vOutro>"
         "<vNF>99.99</vNF><vTotTrib>12.30</vTotTrib></ICMSTot>",
         true, {}},
        {"3.10", 3.10, 55, totais, "ICMSTot",
         "<ICMSTot><vBC>45.50</vBC><vICMS>8.19</vICMS><vICMSDeson>0.00</vICMSDeson><vFCPUFDest>0.00</vFCPUFDest>"
         "<vBCST>0.00</vBCST><vST>0.00</vST><vProd>45.50</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
         "<vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vPIS>0.75</vPIS><vCOFINS>3.46</vCOFINS>"
         "<vOutro>0.00</vOutro><vNF>99.99</vNF><vTotTrib>12.30</vTotTrib></ICMSTot>",
         true, {}},
        {"partilha interestadual", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // Only the two shares are set, 6 and 4. They must land between vFCPUFDest and vFCP,
             // and vTotTrib must vanish since the reset left it at zero.
             n.Total.ICMSTot = TICMSTot{};
             n.Total.ICMSTot.vICMSUFDest = d4NFeWTotais(6);
             n.Total.ICMSTot.vICMSUFRemet = d4NFeWTotais(4);
         },
         "ICMSTot",
         "<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCPUFDest>0.00</vFCPUFDest>"
         "<vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>4.00</vICMSUFRemet>"
         "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
         "<vProd>0.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
         "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
         "<vNF>0.00</vNF></ICMSTot>",
         true, {}},
    };
    for (const auto& c : casos)
        rodaNFeWTotais(c);
}

// Fills a complete service total in which only the special tax regime varies. Fields not set here,
// such as deductions or discounts, are expected to be absent from the group rather than written as
// zero.
void servicosNFeWTotais(TNFe& n, TpcnRegTribISSQN regime)
{
    TISSQNtot& t = n.Total.ISSQNtot;
    t.vServ = d4NFeWTotais(100);
    t.vBC = d4NFeWTotais(100);
    t.vISS = d4NFeWTotais(5);
    t.dCompet = diaNFeWTotais(2024, 11, 20);
    t.vISSRet = d4NFeWTotais(5);
    t.cRegTrib = regime;
}

// The regime is written as its code, 6 for RTISSMEEPP, and RTISSNenhum drops the element entirely.
// For the withheld taxes just the three amounts that were set appear, so zero amounts are left out
// there, unlike in the ICMS totals.
TEST(NFeWTotais, TotaisDeServicosERetencoes)
{
    const TCasoNFeWTotais casos[] = {
        {"sem serviços", 4.00, 55, nullptr, "ISSQNtot", "", true, {}},
        {"regime especial", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { servicosNFeWTotais(n, TpcnRegTribISSQN::RTISSMEEPP); }, "ISSQNtot",
         "<ISSQNtot><vServ>100.00</vServ><vBC>100.00</vBC><vISS>5.00</vISS><dCompet>2024-11-20</dCompet>"
         "<vISSRet>5.00</vISSRet><cRegTrib>6</cRegTrib></ISSQNtot>",
         true, {}},
        {"sem regime especial em 3.10", 3.10, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { servicosNFeWTotais(n, TpcnRegTribISSQN::RTISSNenhum); }, "ISSQNtot",
         "<ISSQNtot><vServ>100.00</vServ><vBC>100.00</vBC><vISS>5.00</vISS><dCompet>2024-11-20</dCompet>"
         "<vISSRet>5.00</vISSRet></ISSQNtot>",
         true, {}},
        {"data da prestação faltando", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             servicosNFeWTotais(n, TpcnRegTribISSQN::RTISSNenhum);
             // Must come after the helper, which sets a good date. The date is mandatory once the
             // group exists, so zero gives an empty element plus an alert instead of dropping the
             // element, and the schema then refuses the document.
             n.Total.ISSQNtot.dCompet = 0;
         },
         "ISSQNtot",
         "<ISSQNtot><vServ>100.00</vServ><vBC>100.00</vBC><vISS>5.00</vISS><dCompet/><vISSRet>5.00</vISSRet>"
         "</ISSQNtot>",
         false, {"ID:W22a/dCompet(Data da Prestação do Serviço) - Nenhum valor informado."}},
        {"retenções", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             n.Total.retTrib.vRetPIS = d4NFeWTotais(0.65);
             n.Total.retTrib.vBCIRRF = d4NFeWTotais(100);
             n.Total.retTrib.vIRRF = d4NFeWTotais(1.5);
         },
         "retTrib", "<retTrib><vRetPIS>0.65</vRetPIS><vBCIRRF>100.00</vBCIRRF><vIRRF>1.50</vIRRF></retTrib>", true, {}},
    };
    for (const auto& c : casos)
        rodaNFeWTotais(c);
}

// ---- transport ----------------------------------------------------------------------------------

TEST(NFeWTotais, Transporte)
{
    // The example note has no freight, which is written as modFrete 9. That is why rows that fill
    // only a wagon or volumes still expect the 9 in front of their data.
    const TCasoNFeWTotais casos[] = {
        {"sem frete", 4.00, 55, nullptr, "transp", "<transp><modFrete>9</modFrete></transp>", true, {}},
        {"transportadora isenta", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes& o) {
             // This option is written as 0, so a modFrete of 0 is a real choice and does not mean
             // that the field is empty.
             n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
             TTransporta& t = n.Transp.Transporta;
             // The punctuation is dropped and the count of digits picks the element: these 14
             // digits go out as CNPJ, while the 11 digits of the next row go out as CPF.
             t.CNPJCPF = QStringLiteral("11.444.777/0001-61");
             t.xNome = QStringLiteral("TRANSPORTES RAPIDOS LTDA");
             // With the check of registrations switched on, the word ISENTO must pass without an
             // alert and be written as text, not be reduced to its digits, of which it has none.
             t.IE = QStringLiteral("ISENTO");
             t.xEnder = QStringLiteral("RUA DO PORTO, 10");
             t.xMun = QStringLiteral("SANTOS");
             t.UF = QStringLiteral("SP");
             o.ValidarInscricoes = true;
         },
         "transp",
         "<transp><modFrete>0</modFrete><transporta><CNPJ>11444777000161</CNPJ><xNome>TRANSPORTES RAPIDOS LTDA</xNome>"
         "<IE>ISENTO</IE><xEnder>RUA DO PORTO, 10</xEnder><xMun>SANTOS</xMun><UF>SP</UF></transporta></transp>",
         true, {}},
        {"inscrição com pontuação vai em dígitos", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes& o) {
             n.Transp.Transporta.CNPJCPF = QStringLiteral("111.444.777-35");
             // The dots and the final group are reduced to 110042490114, which passes the check
             // for SP. The check depends on the state, so UF has to be filled for the row to mean
             // anything.
             n.Transp.Transporta.IE = QStringLiteral("110.042.490.114");
             n.Transp.Transporta.UF = QStringLiteral("SP");
             o.ValidarInscricoes = true;
         },
         "transporta", "<transporta><CPF>11144477735</CPF><IE>110042490114</IE><UF>SP</UF></transporta>", true, {}},
        {"inscrição e UF inválidas", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes& o) {
             n.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES RAPIDOS LTDA");
             // The valid number of the row above with its last digit raised from 4 to 5, so the
             // check digit no longer fits. The number is written regardless; the alert is the only
             // sign from the writer.
             n.Transp.Transporta.IE = QStringLiteral("110042490115");
             // XX is not a state, which gives the second alert. The alerts follow the order in
             // which the elements are written, IE before UF.
             n.Transp.Transporta.UF = QStringLiteral("XX");
             o.ValidarInscricoes = true;
         },
         "transporta",
         "<transporta><xNome>TRANSPORTES RAPIDOS LTDA</xNome><IE>110042490115</IE><UF>XX</UF></transporta>", false,
         {"ID:X07/IE(Inscrição Estadual) - Conteúdo inválido.", "ID:X10/UF(Sigla da UF) - Conteúdo inválido."}},
        {"retenção do ICMS do transporte", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TretTransp& r = n.Transp.retTransp;
             r.vServ = d4NFeWTotais(100);
             r.vBCRet = d4NFeWTotais(100);
             r.pICMSRet = d4NFeWTotais(12);
             r.vICMSRet = d4NFeWTotais(12);
             // The dot is removed on the way out, giving 5352. The next row supplies the code
             // already bare and expects the same text.
             r.CFOP = QStringLiteral("5.352");
             r.cMunFG = 3550308;
         },
         "retTransp",
         "<retTransp><vServ>100.00</vServ><vBCRet>100.00</vBCRet><pICMSRet>12.00</pICMSRet><vICMSRet>12.00</vICMSRet>"
         "<CFOP>5352</CFOP><cMunFG>3550308</cMunFG></retTransp>",
         true, {}},
        {"retenção com município inválido", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             n.Transp.retTransp.CFOP = QStringLiteral("5352");
             // One more than the valid 3550308, so its last digit is wrong. The writer raises an
             // alert, but the schema accepts the number, hence the expected alert together with a
             // valid document. The amounts were not set and still appear as 0.00.
             n.Transp.retTransp.cMunFG = 3550309;
         },
         "retTransp",
         "<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet><vICMSRet>0.00</vICMSRet>"
         "<CFOP>5352</CFOP><cMunFG>3550309</cMunFG></retTransp>",
         true, {"ID:X17/cMunFG(Código do Município FG) - Conteúdo inválido."}},
        {"veículo", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // The plate is given in the format that mixes a letter among the digits, and it must
             // pass both the writer and the schema unchanged.
             n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
             n.Transp.veicTransp.UF = QStringLiteral("SP");
             n.Transp.veicTransp.RNTC = QStringLiteral("12345678");
         },
         "veicTransp", "<veicTransp><placa>ABC1D23</placa><UF>SP</UF><RNTC>12345678</RNTC></veicTransp>", true, {}},
        {"vagão", 4.00, 55, [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.Transp.vagao = QStringLiteral("VG-77"); },
         "transp", "<transp><modFrete>9</modFrete><vagao>VG-77</vagao></transp>", true, {}},
        {"volumes e lacres", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // The first volume is completely filled before the next Add, so the test does not
             // depend on the reference surviving growth of the collection. The same holds for the
             // payments further down.
             TVolCollectionItem& v = n.Transp.Vol.Add();
             v.qVol = 2;
             v.esp = QStringLiteral("CAIXA");
             v.marca = QStringLiteral("QUELLOX");
             // Weights go out with three decimals, 10.5 as 10.500, unlike money with two.
             v.pesoL = d4NFeWTotais(10.5);
             v.pesoB = d4NFeWTotais(11.25);
             // Each seal gets a lacres element of its own; the two are not gathered into one.
             v.Lacres.Add().nLacre = QStringLiteral("L-001");
             v.Lacres.Add().nLacre = QStringLiteral("L-002");
             // A volume with nothing but a quantity must be written with that single element,
             // without empty tags for the kind, brand or weights.
             n.Transp.Vol.Add().qVol = 1;
         },
         "transp",
         "<transp><modFrete>9</modFrete><vol><qVol>2</qVol><esp>CAIXA</esp><marca>QUELLOX</marca>"
         "<pesoL>10.500</pesoL><pesoB>11.250</pesoB><lacres><nLacre>L-001</nLacre></lacres>"
         "<lacres><nLacre>L-002</nLacre></lacres></vol><vol><qVol>1</qVol></vol></transp>",
         true, {}},
    };
    for (const auto& c : casos)
        rodaNFeWTotais(c);
}

// Six trailers: the limit alert comes before the first trailer's own alert, and all six are written.
TEST(NFeWTotais, SeisReboques)
{
    TNFe nfe = exemploNFeWTotais(4.00);
    // Six is the smallest count above the limit of five. The plates run from REB0A00 to REB5A00.
    for (int i = 0; i < 6; ++i) {
        TreboqueCollectionItem& r = nfe.Transp.Reboque.Add();
        r.placa = QStringLiteral("REB%1A00").arg(i);
        // Just the first trailer has a wrong state. That yields exactly one item alert, enough to
        // show its position relative to the limit alert.
        r.UF = i == 0 ? QStringLiteral("ZZ") : QStringLiteral("PR");
    }
    TNFeW w(nfe);
    // The result is false as soon as these alerts exist, yet the XML is built completely and can
    // be inspected afterwards.
    EXPECT_FALSE(w.GerarXml());
    const QStringList& alertas = w.Gerador().ListaDeAlertas;
    // This one must abort: the lines below index the list, which would be out of range if an alert
    // were missing.
    ASSERT_EQ(alertas.size(), 2) << alertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(alertas[0].endsWith(
        s("ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5.")));
    EXPECT_TRUE(alertas[1].endsWith(s("ID:X24/UF(Sigla da UF) - Conteúdo inválido.")));
    EXPECT_EQ(Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML).count(QLatin1String("<reboque>")), 6);
}

// ---- billing ------------------------------------------------------------------------------------

TEST(NFeWTotais, Cobranca)
{
    const TCasoNFeWTotais casos[] = {
        {"nada a cobrar", 4.00, 55, nullptr, "cobr", "", true, {}},
        {"só uma duplicata", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // A bill without any invoice data: the billing group opens, but no fat element may
             // appear in it.
             TDupCollectionItem& d = n.Cobr.Dup.Add();
             d.nDup = QStringLiteral("001");
             d.dVenc = diaNFeWTotais(2024, 12, 20);
             d.vDup = d4NFeWTotais(45.5);
         },
         "cobr", "<cobr><dup><nDup>001</nDup><dVenc>2024-12-20</dVenc><vDup>45.50</vDup></dup></cobr>", true, {}},
        {"fatura e duplicatas", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // The discount stays at zero and is therefore absent from fat. The 3.10 row that sets
             // nothing but a discount of 1 shows the reverse: that amount alone is enough to open
             // both cobr and fat.
             n.Cobr.Fat.nFat = QStringLiteral("1234");
             n.Cobr.Fat.vOrig = d4NFeWTotais(45.5);
             n.Cobr.Fat.vLiq = d4NFeWTotais(45.5);
             for (int i = 1; i <= 2; ++i) {
                 TDupCollectionItem& d = n.Cobr.Dup.Add();
                 // Produces 001 and 002, and the amounts of 22.75 add up to the 45.50 of the
                 // invoice.
                 d.nDup = QStringLiteral("00%1").arg(i);
                 d.dVenc = i == 1 ? diaNFeWTotais(2024, 12, 20) : diaNFeWTotais(2025, 1, 20);
                 d.vDup = d4NFeWTotais(22.75);
             }
         },
         "cobr",
         "<cobr><fat><nFat>1234</nFat><vOrig>45.50</vOrig><vLiq>45.50</vLiq></fat>"
         "<dup><nDup>001</nDup><dVenc>2024-12-20</dVenc><vDup>22.75</vDup></dup>"
         "<dup><nDup>002</nDup><dVenc>2025-01-20</dVenc><vDup>22.75</vDup></dup></cobr>",
         true, {}},
        {"só o desconto da fatura", 3.10, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.Cobr.Fat.vDesc = d4NFeWTotais(1); }, "cobr",
         "<cobr><fat><vDesc>1.00</vDesc></fat></cobr>", true, {}},
    };
    for (const auto& c : casos)
        rodaNFeWTotais(c);
}

// 121 bills: every one is written and the limit alert follows them (after the first bill's own).
TEST(NFeWTotais, CentoEVinteEUmaDuplicatas)
{
    TNFe nfe = exemploNFeWTotais(4.00);
    for (int i = 1; i <= 121; ++i) {
        TDupCollectionItem& d = nfe.Cobr.Dup.Add();
        // The first number has 61 characters, one alert of its own to fix the order of the two.
        // The others are padded to three places, so i = 2 gives 002 and i = 121 gives 121, the
        // value looked for below to prove that the last bill was written.
        d.nDup = i == 1 ? QString(61, QLatin1Char('9')) : QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        // The due date is left out on purpose of no importance here: it adds no alert, or the
        // count of two below would not hold.
        d.vDup = d4NFeWTotais(1);
    }
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    const QStringList& alertas = w.Gerador().ListaDeAlertas;
    ASSERT_EQ(alertas.size(), 2) << alertas.join(QLatin1Char('\n')).toStdString();
    // The field alert comes first because each bill is checked as it is written, while the count
    // is checked after the loop. Only the phrase is searched, so any text that follows it does not
    // matter.
    EXPECT_TRUE(alertas[0].contains(s("ID:Y08/nDup(Número da duplicata) - Tamanho maior que o máximo permitido")));
    EXPECT_TRUE(alertas[1].endsWith(
        s("ID:Y07/dup(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 120.")));
    const QString xml = Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML);
    EXPECT_EQ(xml.count(QLatin1String("<dup>")), 121);
    EXPECT_TRUE(xml.contains(QLatin1String("<nDup>121</nDup>")));
    QString erro;
    EXPECT_FALSE(ValidaNoSchema(w.Gerador().ArquivoFormatoXML, erro));
}

// ---- payment ------------------------------------------------------------------------------------

void doisPagamentosNFeWTotais(TNFe& n, TNFeW::TGeradorOpcoes&)
{
    // The example note already holds a payment, which would otherwise be written in front of these
    // two.
    n.pag.Clear();
    TpagCollectionItem& a = n.pag.Add();
    a.tPag = TpcnFormaPagamento::fpDinheiro;
    a.vPag = d4NFeWTotais(30);
    TpagCollectionItem& b = n.pag.Add();
    b.tPag = TpcnFormaPagamento::fpCartaoDebito;
    b.vPag = d4NFeWTotais(20.5);
    // The change belongs to the collection and not to one payment, so it is written once, after
    // the last detPag.
    n.pag.vTroco = d4NFeWTotais(4.5);
}

// The same two payments and change give three shapes: one pag with detPag items in 4.00, one pag
// per payment in 3.10 for model 65, and nothing in 3.10 for model 55. The card rows show when a
// card group opens: a CNPJ or an integration type is enough, a card payment type alone is not.
TEST(NFeWTotais, Pagamento)
{
    const TCasoNFeWTotais casos[] = {
        {"4.00: um pag com dois detPag e o troco", 4.00, 55, doisPagamentosNFeWTotais, "pag",
         "<pag><detPag><tPag>01</tPag><vPag>30.00</vPag></detPag><detPag><tPag>04</tPag><vPag>20.50</vPag></detPag>"
         "<vTroco>4.50</vTroco></pag>",
         true, {}},
        {"NFC-e 3.10: dois pag irmãos e nenhum troco", 3.10, 65, doisPagamentosNFeWTotais, "pag",
         "<pag><tPag>01</tPag><vPag>30.00</vPag></pag><pag><tPag>04</tPag><vPag>20.50</vPag></pag>", true, {}},
        {"NF-e 3.10 não tem pag", 3.10, 55, doisPagamentosNFeWTotais, "pag", "", true, {}},
        {"cartão com credenciadora", 4.00, 65,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // Changes the payment the example note brings, so these rows depend on the note
             // having at least one.
             TpagCollectionItem& p = n.pag[0];
             p.tPag = TpcnFormaPagamento::fpCartaoCredito;
             p.tpIntegra = TtpIntegra::tiPagIntegrado;
             p.CNPJ = QStringLiteral("11444777000161");
             p.tBand = TpcnBandeiraCartao::bcMasterCard;
             p.cAut = QStringLiteral("A1B2C3");
         },
         "card", "<card><tpIntegra>1</tpIntegra><CNPJ>11444777000161</CNPJ><tBand>02</tBand><cAut>A1B2C3</cAut></card>",
         true, {}},
        {"cartão sem CNPJ nem integração", 4.00, 65,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.pag[0].tPag = TpcnFormaPagamento::fpCartaoDebito; }, "card", "",
         true, {}},
        {"cartão com CNPJ e integração não informada", 4.00, 65,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // The CNPJ opens the card group, and tpIntegra is then mandatory, so leaving it unset
             // yields an empty element, an alert and a schema failure. tBand comes out as 01
             // although the row never sets it.
             n.pag[0].tPag = TpcnFormaPagamento::fpCartaoDebito;
             n.pag[0].CNPJ = QStringLiteral("11444777000161");
             n.pag[0].cAut = QStringLiteral("998877");
         },
         "card", "<card><tpIntegra/><CNPJ>11444777000161</CNPJ><tBand>01</tBand><cAut>998877</cAut></card>", false,
         {"ID:YA04a/tpIntegra(Tipo de Integração para pagamento) - Nenhum valor informado."}},
        {"integração sem CNPJ", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // Without a CNPJ the group shrinks to tpIntegra alone. Even tBand, which the previous
             // row gets without asking, is left out here.
             n.pag[0].tPag = TpcnFormaPagamento::fpCartaoCredito;
             n.pag[0].tpIntegra = TtpIntegra::tiPagNaoIntegrado;
         },
         "card", "<card><tpIntegra>2</tpIntegra></card>", true, {}},
    };
    for (const auto& c : casos)
        rodaNFeWTotais(c);
}

// One payment above the limit of 100. The alert names the pag group, but in 4.00 the repeated
// element is detPag, so that is the one counted.
TEST(NFeWTotais, CentoEUmPagamentos)
{
    TNFe nfe = exemploNFeWTotais(4.00, 65);
    // Without this the payment of the example would make the count 102 instead of 101.
    nfe.pag.Clear();
    for (int i = 0; i < 101; ++i) {
        TpagCollectionItem& p = nfe.pag.Add();
        p.tPag = TpcnFormaPagamento::fpDinheiro;
        p.vPag = d4NFeWTotais(0.5);
    }
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    const QStringList& alertas = w.Gerador().ListaDeAlertas;
    // A single alert means that the limit is reported once for the whole collection and that the
    // sum of the payments, 101 times 0.5, is not reported against the note's total.
    ASSERT_EQ(alertas.size(), 1) << alertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(alertas[0].endsWith(s("ID:YA01/pag() - Número de ocorrências maior que o máximo permitido - Máximo 100.")));
    EXPECT_EQ(Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML).count(QLatin1String("<detPag>")), 101);
}

// ---- additional information, export, purchase, sugar cane --------------------------------------

TEST(NFeWTotais, InformacoesAdicionais)
{
    // Covers the infAdic group as a whole and the xCampo attribute in detail. In the last row the
    // field name is empty: the attribute is still written, as an empty one, together with an
    // alert, and the schema refuses it.
    const TCasoNFeWTotais casos[] = {
        {"nada", 4.00, 55, nullptr, "infAdic", "", true, {}},
        {"observações e processo", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             n.InfAdic.infAdFisco = QStringLiteral("DOCUMENTO EMITIDO POR ME");
             n.InfAdic.infCpl = QStringLiteral("PEDIDO 77");
             TobsContCollectionItem& c = n.InfAdic.obsCont.Add();
             c.xCampo = QStringLiteral("Oficina");
             c.xTexto = QStringLiteral("OS 1234");
             TobsFiscoCollectionItem& f = n.InfAdic.obsFisco.Add();
             // The spaces around the name must be gone in the attribute, which is expected as
             // Regime.
             f.xCampo = QStringLiteral("  Regime ");
             f.xTexto = QStringLiteral("ST");
             TprocRefCollectionItem& p = n.InfAdic.procRef.Add();
             p.nProc = QStringLiteral("0001234-56.2024");
             // The origin of the process is written as a code, here 1.
             p.indProc = TpcnIndicadorProcesso::ipJusticaFederal;
         },
         "infAdic",
         "<infAdic><infAdFisco>DOCUMENTO EMITIDO POR ME</infAdFisco><infCpl>PEDIDO 77</infCpl>"
         "<obsCont xCampo=\"Oficina\"><xTexto>OS 1234</xTexto></obsCont>"
         "<obsFisco xCampo=\"Regime\"><xTexto>ST</xTexto></obsFisco>"
         "<procRef><nProc>0001234-56.2024</nProc><indProc>1</indProc></procRef></infAdic>",
         true, {}},
        // A field name typed with quotes and an ampersand stays inside its attribute.
        {"nome de campo com aspas", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TobsContCollectionItem& c = n.InfAdic.obsCont.Add();
             // Compared with the escaped text, where the quotes become quot entities and the
             // ampersand an amp entity. The ç stays a character, and is compared after decoding.
             c.xCampo = QStringLiteral("Peça \"A\" & B");
             c.xTexto = QStringLiteral("X");
         },
         "obsCont", "<obsCont xCampo=\"Peça &quot;A&quot; &amp; B\"><xTexto>X</xTexto></obsCont>", true, {}},
        {"nome de campo com 21 caracteres", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             TobsContCollectionItem& c = n.InfAdic.obsCont.Add();
             // One character too many for the field. The name is written in full and not cut, so
             // the schema rejects the document in addition to the alert.
             c.xCampo = QString(21, QLatin1Char('C'));
             c.xTexto = QStringLiteral("X");
         },
         "obsCont", "<obsCont xCampo=\"CCCCCCCCCCCCCCCCCCCCC\"><xTexto>X</xTexto></obsCont>", false,
         {"ID:ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido."}},
        {"nome de campo do fisco vazio", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.InfAdic.obsFisco.Add().xTexto = QStringLiteral("X"); }, "obsFisco",
         "<obsFisco xCampo=\"\"><xTexto>X</xTexto></obsFisco>", false,
         {"ID:ZO8/xCampo(Identificação do Campo) - Nenhum valor informado."}},
    };
    for (const auto& c : casos)
        rodaNFeWTotais(c);
}

// Eleven is the first count over the limit of ten. The names are all different, so the limit is
// the only thing that can raise an alert about them.
TEST(NFeWTotais, OnzeObservacoes)
{
    TNFe nfe = exemploNFeWTotais(4.00);
    for (int i = 0; i < 11; ++i) {
        TobsContCollectionItem& c = nfe.InfAdic.obsCont.Add();
        c.xCampo = QStringLiteral("Campo%1").arg(i);
        c.xTexto = QStringLiteral("Texto");
    }
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    ASSERT_EQ(w.Gerador().ListaDeAlertas.size(), 1);
    EXPECT_TRUE(w.Gerador().ListaDeAlertas[0].endsWith(
        s("ID:Z04/obsCont(Observações de interesse do contribuite) - Número de ocorrências maior que o máximo "
          "permitido - Máximo 10.")));
    // The trailing space in the search is needed because the start tag carries an attribute; a
    // search for the bare tag would find none.
    EXPECT_EQ(Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML).count(QLatin1String("<obsCont ")), 11);
}

// Joins three small groups whose presence depends on their content. In the row without a purchase,
// a contract made of blanks counts as empty, and the whole compra group disappears.
TEST(NFeWTotais, ExportacaoCompraECana)
{
    const TCasoNFeWTotais casos[] = {
        {"exportação em 4.00", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             n.exporta.UFSaidaPais = QStringLiteral("SP");
             n.exporta.xLocExporta = QStringLiteral("PORTO DE SANTOS");
             n.exporta.xLocDespacho = QStringLiteral("RECINTO 1");
             n.exporta.UFembarq = QStringLiteral("RJ"); // the older form is not written
         },
         "exporta",
         "<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>PORTO DE SANTOS</xLocExporta>"
         "<xLocDespacho>RECINTO 1</xLocDespacho></exporta>",
         true, {}},
        {"exportação em 3.10 com UF inválida", 3.10, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // A single letter is no state: it is written as given, with an alert, and the schema
             // refuses it.
             n.exporta.UFSaidaPais = QStringLiteral("S");
             n.exporta.xLocExporta = QStringLiteral("PORTO DE SANTOS");
         },
         "exporta", "<exporta><UFSaidaPais>S</UFSaidaPais><xLocExporta>PORTO DE SANTOS</xLocExporta></exporta>", false,
         {"ID:ZA02/UFSaidaPais(Sigla da UF onde ocorrerá o embarque dos produtos) - Conteúdo inválido."}},
        {"compra", 4.00, 55, [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.compra.xPed = QStringLiteral("PC-889"); },
         "compra", "<compra><xPed>PC-889</xPed></compra>", true, {}},
        {"sem compra", 4.00, 55, [](TNFe& n, TNFeW::TGeradorOpcoes&) { n.compra.xCont = QStringLiteral("   "); },
         "compra", "", true, {}},
        {"cana", 4.00, 55,
         [](TNFe& n, TNFeW::TGeradorOpcoes&) {
             // The figures agree with one another: two days of 1000.5 make the 2001 of the month,
             // 500 from before bring it to 2501, and 200 less the deduction of 10 leaves 190. The
             // test sets every total itself.
             TCana& c = n.cana;
             c.safra = QStringLiteral("2024/2025");
             c.ref = QStringLiteral("11/2024");
             for (int dia = 1; dia <= 2; ++dia) {
                 TForDiaCollectionItem& f = c.fordia.Add();
                 // The day becomes an attribute of forDia and the quantity its child element, with
                 // ten decimals: 1000.5 goes out as 1000.5000000000. Money in the same group keeps
                 // two.
                 f.dia = dia;
                 f.qtde = d4NFeWTotais(1000.5);
             }
             c.qTotMes = 2001;
             c.qTotAnt = 500;
             c.qTotGer = 2501;
             TDeducCollectionItem& d = c.deduc.Add();
             d.xDed = QStringLiteral("TAXA");
             d.vDed = d4NFeWTotais(10);
             c.vFor = d4NFeWTotais(200);
             c.vTotDed = d4NFeWTotais(10);
             c.vLiqFor = d4NFeWTotais(190);
         },
         "cana",
         "<cana><safra>2024/2025</safra><ref>11/2024</ref>"
         "<forDia dia=\"1\"><qtde>1000.5000000000</qtde></forDia><forDia dia=\"2\"><qtde>1000.5000000000</qtde></forDia>"
         "<qTotMes>2001.0000000000</qTotMes><qTotAnt>500.0000000000</qTotAnt><qTotGer>2501.0000000000</qTotGer>"
         "<deduc><xDed>TAXA</xDed><vDed>10.00</vDed></deduc><vFor>200.00</vFor><vTotDed>10.00</vTotDed>"
         "<vLiqFor>190.00</vLiqFor></cana>",
         true, {}},
    };
    for (const auto& c : casos)
        rodaNFeWTotais(c);
}

// Before 3.10 the export group names the state and place of shipment.
TEST(NFeWTotais, ExportacaoDoLeiaute200)
{
    TNFe nfe = exemploNFeWTotais(2.00);
    nfe.exporta.UFembarq = QStringLiteral("PR");
    nfe.exporta.xLocEmbarq = QStringLiteral("PARANAGUA");
    // Belongs to the newer form of the group. It is set so that the comparison can show it is left
    // out in 2.00.
    nfe.exporta.UFSaidaPais = QStringLiteral("SP");
    TNFeW w(nfe);
    // Neither the result nor the schema is looked at here; the test covers just the content of
    // this group in the older layout.
    w.GerarXml();
    EXPECT_EQ(grupoNFeWTotais(w.Gerador().ArquivoFormatoXML, QStringLiteral("exporta")).toStdString(),
              "<exporta><UFEmbarq>PR</UFEmbarq><xLocEmbarq>PARANAGUA</xLocEmbarq></exporta>");
}

// Exceeds both limits of the group in one note, 32 days against 31 and 11 deductions against 10.
// Each limit gives one alert, in the order in which the lists are written.
TEST(NFeWTotais, LimitesDaCana)
{
    TNFe nfe = exemploNFeWTotais(4.00);
    for (int dia = 1; dia <= 32; ++dia) {
        TForDiaCollectionItem& f = nfe.cana.fordia.Add();
        // Runs up to 32. That number brings no alert of its own, since exactly two are expected
        // below and both are about counts.
        f.dia = dia;
        f.qtde = d4NFeWTotais(1);
    }
    for (int i = 0; i < 11; ++i) {
        TDeducCollectionItem& d = nfe.cana.deduc.Add();
        d.xDed = QStringLiteral("TAXA");
        d.vDed = d4NFeWTotais(1);
    }
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    const QStringList& alertas = w.Gerador().ListaDeAlertas;
    ASSERT_EQ(alertas.size(), 2) << alertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(alertas[0].endsWith(s("ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - Número de ocorrências "
                                      "maior que o máximo permitido - Máximo 31.")));
    EXPECT_TRUE(alertas[1].endsWith(s("ID:ZC10/deduc(Grupo de Deduções – Taxas e Contribuições) - Número de "
                                      "ocorrências maior que o máximo permitido - Máximo 10.")));
    const QString xml = Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML);
    // forDia has an attribute and is searched with a space, deduc has none and is searched with
    // its bracket. Both counts show that the items above the limit are still written.
    EXPECT_EQ(xml.count(QLatin1String("<forDia ")), 32);
    EXPECT_EQ(xml.count(QLatin1String("<deduc>")), 11);
}

// ---- addresses ----------------------------------------------------------------------------------

void gravaNFeWTotais(const QString& caminho, const QByteArray& conteudo)
{
    // The file closes when f goes out of scope, so the content is on disk by the time the caller
    // starts the writer.
    QFile f(caminho);
    // A failure here leaves only this helper, not the test that called it, which then goes on
    // without the file. The macro also requires the function to return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// The list file of the state's IBGE code, under the path option exactly as given; UTF-8 or
// Windows-1252.
TEST(NFeWTotais, NomeDoMunicipioPelaLista)
{
    // The folder and its files are deleted when this object is destroyed, so it has to outlive
    // every writer that reads from it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The separator is added here because the path option is joined to the file name without one.
    const QString pasta = dir.path() + QLatin1Char('/');
    // The file name ends in the first two digits of the municipality code, 35 for 3550308. The
    // wanted code is on the second line, so the search has to pass over another entry, and the
    // carriage return must not end up in the name.
    gravaNFeWTotais(pasta + QStringLiteral("MunIBGE-UF35.txt"),
                    QStringLiteral("3550100 SÃO LUIZ DO PARAITINGA\r\n3550308 São Paulo Capital\r\n").toUtf8());
    // In Windows-1252 the á is a single byte that, followed by a line end, is not valid UTF-8. The
    // reader has to notice this to return the right letter. The accent is also what distinguishes
    // the name of the list from the one passed in.
    gravaNFeWTotais(pasta + QStringLiteral("MunIBGE-UF41.txt"),
                    Codificacao::ParaWindows1252(QStringLiteral("4106902 Curitibá\n")));

    // The list replaces a name only if the option is on, the file exists and it holds the code;
    // otherwise the given name comes back unchanged. Country 1600 ignores the municipality
    // altogether and returns EX, 9999999 and EXTERIOR, while 0 is handled like 1058.
    const struct {
        bool normatizar;
        const char* uf;
        int cMun;
        int cPais;
        const char* nome;
        const char* esperadoUF;
        int esperadoCodigo;
        const char* esperadoNome;
    } casos[] = {
        {true, "SP", 3550308, 1058, "SAO PAULO", "SP", 3550308, "São Paulo Capital"},
        {true, "PR", 4106902, 1058, "CURITIBA", "PR", 4106902, "Curitibá"},
        {true, "SP", 3509502, 1058, "CAMPINAS", "SP", 3509502, "CAMPINAS"}, // no line with the code
        {true, "RJ", 3304557, 1058, "RIO DE JANEIRO", "RJ", 3304557, "RIO DE JANEIRO"}, // no file
        {false, "SP", 3550308, 1058, "SAO PAULO", "SP", 3550308, "SAO PAULO"},
        {true, "SP", 3550308, 1600, "XANGAI", "EX", 9999999, "EXTERIOR"},
        {true, "SP", 3550308, 0, "SAO PAULO", "SP", 3550308, "São Paulo Capital"}, // country not set
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nfe = exemploNFeWTotais(4.00);
        // A new writer for every row, so that nothing read or set for one row can affect the next.
        TNFeW w(nfe);
        w.Opcoes().NormatizarMunicipios = c.normatizar;
        w.Opcoes().PathArquivoMunicipios = pasta;
        // The outputs start empty and at zero, so a value that the call failed to set cannot pass
        // for a correct one.
        QString uf, nome;
        int codigo = 0;
        // The three outputs come first, then the country, state, name and code that go in.
        w.AjustarMunicipioUF(uf, nome, codigo, c.cPais, s(c.uf), s(c.nome), c.cMun);
        EXPECT_EQ(uf, s(c.esperadoUF));
        EXPECT_EQ(codigo, c.esperadoCodigo);
        EXPECT_EQ(nome, s(c.esperadoNome));
    }
}

// The name from the list reaches the written address.
TEST(NFeWTotais, EnderecoComONomeDaLista)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name differs from the plain city name, so finding it in the XML proves that it came from
    // this file.
    gravaNFeWTotais(dir.filePath(QStringLiteral("MunIBGE-UF35.txt")), "3550308 SAO PAULO - CAPITAL\n");
    TNFe nfe = exemploNFeWTotais(4.00);
    TNFeW w(nfe);
    w.Opcoes().NormatizarMunicipios = true;
    w.Opcoes().PathArquivoMunicipios = dir.path() + QLatin1Char('/');
    // Aborts on failure, with the alerts in the message, since looking for the address in a
    // document with alerts would explain little.
    ASSERT_TRUE(w.GerarXml()) << w.Gerador().ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QString endereco = grupoNFeWTotais(w.Gerador().ArquivoFormatoXML, QStringLiteral("enderEmit"));
    // Code, name and state are searched as one run, which also fixes their order and shows that
    // replacing the name leaves the other two as they were.
    EXPECT_TRUE(endereco.contains(QLatin1String("<cMun>3550308</cMun><xMun>SAO PAULO - CAPITAL</xMun><UF>SP</UF>")))
        << endereco.toStdString();
    QString erro;
    EXPECT_TRUE(ValidaNoSchema(w.Gerador().ArquivoFormatoXML, erro)) << erro.toStdString();
}

} // namespace
