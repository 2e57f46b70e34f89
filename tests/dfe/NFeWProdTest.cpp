// The product group of the NF-e writer: each sub-group (vehicle, medicine, weapon, fuel, import,
// export, traceability) on the shared document, written in the layout's form and accepted by the
// schema, and the rules that decide which fields and groups appear.
#include "NFeExemplo.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeW.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TGeradoNFeWProdTest {
    bool ok = false;
    QString xml;
    QByteArray bruto;
    QStringList alertas;
};

TGeradoNFeWProdTest geraNFeWProdTest(TNFe& nfe)
{
    TNFeW w(nfe);
    TGeradoNFeWProdTest r;
    r.ok = w.GerarXml();
    r.bruto = w.Gerador().ArquivoFormatoXML;
    r.xml = Codificacao::DeWindows1252(r.bruto);
    r.alertas = w.Gerador().ListaDeAlertas;
    return r;
}

double diaNFeWProdTest(int ano, int mes, int dia)
{
    return ZvUtil::DateTimeToDays(QDateTime(QDate(ano, mes, dia), QTime(0, 0)));
}

TDecimal4 dNFeWProdTest(const char* texto)
{
    TDecimal4 d;
    TDecimal4::DeTexto(QString::fromLatin1(texto), d);
    return d;
}

// Foreign-trade numbers begin with the two digits of a year near today's.
QString anoNFeWProdTest()
{
    return QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
}

QString numeroDINFeWProdTest()
{
    return anoNFeWProdTest() + QStringLiteral("0012345678");
}

QString numeroRENFeWProdTest()
{
    return anoNFeWProdTest() + QStringLiteral("0012345001");
}

// A drawback number with its check digit, found by the validator itself.
QString drawbackNFeWProdTest()
{
    for (int dv = 0; dv <= 9; ++dv) {
        const QString n = anoNFeWProdTest() + QStringLiteral("123456") + QString::number(dv);
        if (zvAuxiliar::NumeroDrawbackValido(n))
            return n;
    }
    return {};
}

void veiculoNFeWProdTest(TNFe& n)
{
    TveicProd& v = n.Det[0].Prod.veicProd;
    v.tpOP = TpcnTipoOperacao::toVendaConcessionaria;
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.cCor = QStringLiteral("0001");
    v.xCor = QStringLiteral("PRATA");
    v.pot = QStringLiteral("110");
    v.Cilin = QStringLiteral("1598");
    v.pesoL = QStringLiteral("1100");
    v.pesoB = QStringLiteral("1200");
    v.nSerie = QStringLiteral("123456789");
    v.tpComb = QStringLiteral("16");
    v.nMotor = QStringLiteral("CFZ123456");
    v.CMT = QStringLiteral("0001.5000");
    v.dist = QStringLiteral("2470");
    v.anoMod = 2025;
    v.anoFab = 2024;
    v.tpPint = QStringLiteral("S");
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = QStringLiteral("N");
    v.condVeic = TpcnCondicaoVeiculo::cvAcabado;
    v.cMod = QStringLiteral("123456");
    v.cCorDENATRAN = QStringLiteral("10");
    v.lota = 5;
    v.tpRest = 0;
}

void medicamentoNFeWProdTest(TNFe& n)
{
    TmedCollectionItem& m = n.Det[0].Prod.med.Add();
    m.cProdANVISA = QStringLiteral("1234567890123");
    m.nLote = QStringLiteral("L2024A");
    m.qLote = dNFeWProdTest("10");
    m.dFab = diaNFeWProdTest(2024, 1, 15);
    m.dVal = diaNFeWProdTest(2026, 1, 15);
    m.vPMC = dNFeWProdTest("25.90");
}

void rastroNFeWProdTest(TNFe& n, int quantos)
{
    for (int i = 1; i <= quantos; ++i) {
        TrastroCollectionItem& r = n.Det[0].Prod.rastro.Add();
        r.nLote = QStringLiteral("LOTE%1").arg(i);
        r.qLote = dNFeWProdTest("1.5");
        r.dFab = diaNFeWProdTest(2024, 1, i);
        r.dVal = diaNFeWProdTest(2026, 1, i);
    }
}

void armaNFeWProdTest(TNFe& n)
{
    TarmaCollectionItem& a = n.Det[0].Prod.arma.Add();
    a.tpArma = TpcnTipoArma::taUsoPermitido;
    a.nSerie = QStringLiteral("SN12345");
    a.nCano = QStringLiteral("CN54321");
    a.descr = QStringLiteral("PISTOLA DE PINTURA A AR COMPRIMIDO");
}

void combustivelNFeWProdTest(TNFe& n)
{
    TComb& c = n.Det[0].Prod.comb;
    c.cProdANP = 320102001;
    c.descANP = QStringLiteral("GASOLINA C COMUM");
    c.pMixGN = dNFeWProdTest("1.5");
    c.CODIF = QStringLiteral("123456789");
    c.qTemp = dNFeWProdTest("40.1234");
    c.UFcons = QStringLiteral("SP");
    c.CIDE.qBCProd = dNFeWProdTest("40");
    c.CIDE.vAliqProd = dNFeWProdTest("0.1");
    c.CIDE.vCIDE = dNFeWProdTest("4");
    c.encerrante.nBico = 1;
    c.encerrante.nTanque = 2;
    c.encerrante.vEncIni = dNFeWProdTest("1000");
    c.encerrante.vEncFin = dNFeWProdTest("1040");
}

void importacaoNFeWProdTest(TNFe& n, TpcnTipoViaTransp via)
{
    TDICollectionItem& di = n.Det[0].Prod.DI.Add();
    di.nDi = numeroDINFeWProdTest();
    di.dDi = diaNFeWProdTest(2024, 11, 1);
    di.xLocDesemb = QStringLiteral("PORTO DE SANTOS");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = diaNFeWProdTest(2024, 11, 5);
    di.tpViaTransp = via;
    di.tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
    di.cExportador = QStringLiteral("EXP-001");
    TAdiCollectionItem& a = di.adi.Add();
    a.nAdicao = 1;
    a.nSeqAdi = 1;
    a.cFabricante = QStringLiteral("FABRICANTE ALEMAO");
    a.nDraw = drawbackNFeWProdTest();
}

void exportacaoNFeWProdTest(TNFe& n, bool indireta)
{
    TdetExportCollectionItem& e = n.Det[0].Prod.detExport.Add();
    e.nDraw = drawbackNFeWProdTest();
    if (indireta) {
        e.nRE = numeroRENFeWProdTest();
        e.chNFe = QStringLiteral("35241111222333000181550010000012341123456787");
        e.qExport = dNFeWProdTest("2");
    }
}

} // namespace

TEST(NFeWProd, SubgruposPassamNoSchema)
{
    const struct {
        const char* nome;
        double versao;
        std::function<void(TNFe&)> muda;
        std::vector<const char*> tem;
        std::vector<const char*> naoTem;
    } casos[] = {
        {"veículo 4.00", 4.00, veiculoNFeWProdTest,
         {"<indTot>1</indTot><veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi><cCor>0001</cCor><xCor>PRATA</xCor>"
          "<pot>110</pot><cilin>1598</cilin>", "<anoMod>2025</anoMod><anoFab>2024</anoFab><tpPint>S</tpPint>"
          "<tpVeic>6</tpVeic><espVeic>1</espVeic><VIN>N</VIN><condVeic>1</condVeic><cMod>123456</cMod>"
          "<cCorDENATRAN>10</cCorDENATRAN><lota>5</lota><tpRest>0</tpRest></veicProd></prod>"},
         {"<CM3>", "<CMKG>"}},
        {"veículo 3.10", 3.10, veiculoNFeWProdTest, {"<veicProd><tpOp>1</tpOp>"}, {}},
        {"medicamento 4.00 com rastro", 4.00,
         [](TNFe& n) { rastroNFeWProdTest(n, 1); medicamentoNFeWProdTest(n); },
         {"<rastro><nLote>LOTE1</nLote><qLote>1.500</qLote><dFab>2024-01-01</dFab><dVal>2026-01-01</dVal></rastro>"
          "<med><cProdANVISA>1234567890123</cProdANVISA><vPMC>25.90</vPMC></med></prod>"},
         {"<nLote>L2024A</nLote>"}},
        {"medicamento 3.10", 3.10, medicamentoNFeWProdTest,
         {"<med><nLote>L2024A</nLote><qLote>10.000</qLote><dFab>2024-01-15</dFab><dVal>2026-01-15</dVal>"
          "<vPMC>25.90</vPMC></med>"},
         {"<cProdANVISA>"}},
        {"três lotes sem medicamento", 4.00, [](TNFe& n) { rastroNFeWProdTest(n, 3); },
         {"<nLote>LOTE3</nLote>"}, {"<med>"}},
        {"lotes não existem em 3.10", 3.10, [](TNFe& n) { rastroNFeWProdTest(n, 2); }, {}, {"<rastro>"}},
        {"arma", 4.00, armaNFeWProdTest,
         {"<arma><tpArma>0</tpArma><nSerie>SN12345</nSerie><nCano>CN54321</nCano>"
          "<descr>PISTOLA DE PINTURA A AR COMPRIMIDO</descr></arma></prod>"},
         {}},
        {"combustível 4.00", 4.00, combustivelNFeWProdTest,
         {"<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA C COMUM</descANP><CODIF>123456789</CODIF>"
          "<qTemp>40.1234</qTemp><UFCons>SP</UFCons><CIDE><qBCProd>40.0000</qBCProd><vAliqProd>0.1000</vAliqProd>"
          "<vCIDE>4.00</vCIDE></CIDE><encerrante><nBico>1</nBico><nTanque>2</nTanque><vEncIni>1000.000</vEncIni>"
          "<vEncFin>1040.000</vEncFin></encerrante></comb></prod>"},
         {"<pMixGN>", "<nBomba>"}},
        {"combustível 3.10", 3.10,
         [](TNFe& n) { combustivelNFeWProdTest(n); n.Det[0].Prod.comb.encerrante = Tencerrante(); },
         {"<comb><cProdANP>320102001</cProdANP><pMixGN>1.5000</pMixGN><CODIF>123456789</CODIF>"},
         {"<descANP>", "<encerrante>"}},
        {"importação marítima", 4.00, [](TNFe& n) { importacaoNFeWProdTest(n, TpcnTipoViaTransp::tvMaritima); },
         {"<indTot>1</indTot><DI><nDI>", "</nDI><dDI>2024-11-01</dDI><xLocDesemb>PORTO DE SANTOS</xLocDesemb>"
          "<UFDesemb>SP</UFDesemb><dDesemb>2024-11-05</dDesemb><tpViaTransp>1</tpViaTransp><vAFRMM>0.00</vAFRMM>"
          "<tpIntermedio>1</tpIntermedio><cExportador>EXP-001</cExportador><adi><nAdicao>1</nAdicao>"
          "<nSeqAdic>1</nSeqAdic><cFabricante>FABRICANTE ALEMAO</cFabricante><nDraw>"},
         {}},
        {"importação rodoviária", 4.00, [](TNFe& n) { importacaoNFeWProdTest(n, TpcnTipoViaTransp::tvRodoviaria); },
         {"<tpViaTransp>7</tpViaTransp><tpIntermedio>"}, {"<vAFRMM>"}},
        {"exportação indireta", 4.00, [](TNFe& n) { exportacaoNFeWProdTest(n, true); },
         {"<detExport><nDraw>", "<exportInd><nRE>", "</nRE><chNFe>35241111222333000181550010000012341123456787"
          "</chNFe><qExport>2.0000</qExport></exportInd></detExport>"},
         {}},
        {"exportação direta", 4.00, [](TNFe& n) { exportacaoNFeWProdTest(n, false); },
         {"<detExport><nDraw>"}, {"<exportInd>"}},
        {"veículo sem chassi", 4.00,
         [](TNFe& n) { veiculoNFeWProdTest(n); n.Det[0].Prod.veicProd.chassi = QStringLiteral("  "); },
         {}, {"<veicProd>"}},
        {"NVE e CEST", 4.00,
         [](TNFe& n) {
             n.Det[0].Prod.NVE.Add().NVE = QStringLiteral("AA0001");
             n.Det[0].Prod.CEST = QStringLiteral("01.001.00");
         },
         {"<NCM>87083090</NCM><NVE>AA0001</NVE><CEST>0100100</CEST><CFOP>5102</CFOP>"}, {}},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo();
        if (c.versao < 4)
            NFeExemploEm310(nfe);
        c.muda(nfe);
        const TGeradoNFeWProdTest r = geraNFeWProdTest(nfe);
        for (const char* t : c.tem)
            EXPECT_TRUE(r.xml.contains(s(t))) << c.nome << ": falta " << t << "\n" << r.xml.toStdString();
        for (const char* t : c.naoTem)
            EXPECT_FALSE(r.xml.contains(s(t))) << c.nome << ": sobra " << t;
        EXPECT_TRUE(r.ok) << c.nome << ": " << r.alertas.join(QLatin1String("; ")).toStdString();
        QString erro;
        EXPECT_TRUE(ValidaNoSchema(r.bruto, erro)) << c.nome << ": " << erro.toStdString();
    }
}

TEST(NFeWProd, CombustivelDeLayoutAntigoComICMS)
{
    TNFe nfe = NFeExemplo();
    nfe.infNFe.Versao = 1.10;
    combustivelNFeWProdTest(nfe);
    TComb& c = nfe.Det[0].Prod.comb;
    c.ICMS.vBCICMS = dNFeWProdTest("100");
    c.ICMS.vICMS = dNFeWProdTest("18");
    c.ICMSCons.UFcons = QStringLiteral("RJ");
    const QString xml = geraNFeWProdTest(nfe).xml;
    EXPECT_TRUE(xml.contains(QStringLiteral("<qTemp>40.1234</qTemp><CIDE>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("</CIDE><ICMSComb><vBCICMS>100.00</vBCICMS><vICMS>18.00</vICMS>"
                                            "<vBCICMSST>0.00</vBCICMSST><vICMSST>0.00</vICMSST></ICMSComb>"
                                            "<ICMSCons><vBCICMSSTCons>0.00</vBCICMSSTCons>"
                                            "<vICMSSTCons>0.00</vICMSSTCons><UFCons>RJ</UFCons></ICMSCons></comb>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<ICMSInter>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<encerrante>")));
    // Old layouts name two vehicle fields differently.
    TNFe antiga = NFeExemplo();
    antiga.infNFe.Versao = 1.10;
    veiculoNFeWProdTest(antiga);
    const QString xv = geraNFeWProdTest(antiga).xml;
    EXPECT_TRUE(xv.contains(QStringLiteral("<CM3>1598</CM3>")));
    EXPECT_TRUE(xv.contains(QStringLiteral("<CMKG>0001.5000</CMKG>")));
    EXPECT_FALSE(xv.contains(QStringLiteral("<lota>")));
}

TEST(NFeWProd, LimitesDoItem)
{
    const struct {
        const char* nome;
        std::function<void(TProd&, int)> adiciona;
        int limite;
        const char* marca;
        const char* alerta;
    } casos[] = {
        {"NVE", [](TProd& p, int q) { for (int i = 0; i < q; ++i) p.NVE.Add().NVE = QStringLiteral("AA0001"); },
         8, "<NVE>", "ID:I05a/NVE(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 8"},
        {"DI", [](TProd& p, int q) { for (int i = 0; i < q; ++i) p.DI.Add(); },
         100, "<DI>", "ID:I18/DI(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 100"},
        {"adições", [](TProd& p, int q) { TDICollectionItem& di = p.DI.Add(); for (int i = 0; i < q; ++i) di.adi.Add(); },
         100, "<adi>", "ID:I25/adi(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 100"},
        {"exportação", [](TProd& p, int q) { for (int i = 0; i < q; ++i) p.detExport.Add(); },
         500, "<detExport>", "ID:I50/detExport(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500"},
        {"rastro", [](TProd& p, int q) { for (int i = 0; i < q; ++i) p.rastro.Add(); },
         500, "<rastro>", "ID:I80/rastro(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500"},
        {"medicamentos", [](TProd& p, int q) { for (int i = 0; i < q; ++i) p.med.Add(); },
         500, "<med>", "ID:K01/med(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500"},
        {"armas", [](TProd& p, int q) { for (int i = 0; i < q; ++i) p.arma.Add(); },
         500, "<arma>", "ID:L01/arma(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 500"},
    };
    for (const auto& c : casos) {
        for (const int quantos : {c.limite, c.limite + 1}) {
            TNFe nfe = NFeExemplo();
            c.adiciona(nfe.Det[0].Prod, quantos);
            const TGeradoNFeWProdTest r = geraNFeWProdTest(nfe);
            EXPECT_EQ(static_cast<int>(r.xml.count(QLatin1String(c.marca))), quantos) << c.nome;
            int limites = 0, esse = 0;
            for (const QString& a : r.alertas) {
                limites += a.contains(s("Número de ocorrências")) ? 1 : 0;
                esse += a.contains(s(c.alerta)) ? 1 : 0;
            }
            EXPECT_EQ(limites, quantos > c.limite ? 1 : 0) << c.nome << " " << quantos;
            EXPECT_EQ(esse, quantos > c.limite ? 1 : 0)
                << c.nome << ": " << r.alertas.join(QLatin1String("; ")).toStdString();
        }
    }
}

TEST(NFeWProd, AlertasDeConteudoDoItem)
{
    const struct {
        const char* nome;
        std::function<void(TProd&)> muda;
        const char* alerta;
    } casos[] = {
        {"DI", [](TProd& p) { TDICollectionItem& d = p.DI.Add(); d.nDi = QStringLiteral("991234567890"); }, "ID:I19/nDI("},
        {"UF do desembaraço", [](TProd& p) { TDICollectionItem& d = p.DI.Add(); d.nDi = numeroDINFeWProdTest(); d.UFDesemb = QStringLiteral("ZZ"); }, "ID:I22/UFDesemb("},
        {"UF de terceiro", [](TProd& p) { TDICollectionItem& d = p.DI.Add(); d.nDi = numeroDINFeWProdTest(); d.UFDesemb = QStringLiteral("SP"); d.UFTerceiro = QStringLiteral("ZZ"); }, "ID:I23e/UFTerceiro("},
        {"drawback", [](TProd& p) { p.detExport.Add().nDraw = QStringLiteral("999999999"); }, "ID:I51/nDraw("},
        {"registro de exportação", [](TProd& p) { TdetExportCollectionItem& e = p.detExport.Add(); e.nRE = QStringLiteral("1"); e.chNFe = QStringLiteral("35241111222333000181550010000012341123456787"); }, "ID:I53/nRE("},
        {"chave exportada", [](TProd& p) { TdetExportCollectionItem& e = p.detExport.Add(); e.nRE = numeroRENFeWProdTest(); e.chNFe = QStringLiteral("35241111222333000181550010000012341123456781"); }, "ID:I54/chNFe("},
        {"RECOPI", [](TProd& p) { p.nRECOPI = QStringLiteral("12345678901234567890"); }, "ID:L109/nRECOPI("},
        {"UF de consumo", [](TProd& p) { p.comb.cProdANP = 320102001; p.comb.descANP = QStringLiteral("GASOLINA"); p.comb.UFcons = QStringLiteral("XX"); }, "ID:L120/UFcons("},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo();
        c.muda(nfe.Det[0].Prod);
        const TGeradoNFeWProdTest r = geraNFeWProdTest(nfe);
        int n = 0;
        for (const QString& a : r.alertas)
            n += a.contains(s(c.alerta)) && a.contains(s("Conteúdo inválido")) ? 1 : 0;
        EXPECT_EQ(n, 1) << c.nome << ": " << r.alertas.join(QLatin1String("; ")).toStdString();
    }
}

// The import declaration in the sizes of the layout in force: the DUIMP's number of 15 characters,
// an addition without number, the sequence of five digits and the drawback act of 20 are written and
// pass the PL_010h schema; the DI of 12 digits still does; what goes past them is told, and layout
// 3.10 keeps its own narrower sizes.
TEST(NFeWProd, DeclaracaoDeImportacaoNosTamanhosDoLayout)
{
    const QString duimp = QStringLiteral("26BR00000012345");
    const struct {
        const char* nome;
        bool b310;
        std::function<void(TDICollectionItem&)> muda;
        std::vector<QString> tem;
        std::vector<const char*> naoTem;
        const char* alerta; // null: none, and the schema takes it
    } casos[] = {
        {"DUIMP de 15 caracteres", false, [&](TDICollectionItem& d) { d.nDi = duimp; },
         {s("<nDI>") + duimp + s("</nDI>")}, {}, nullptr},
        {"DI de 12 dígitos", false, [](TDICollectionItem&) {},
         {s("<nDI>") + numeroDINFeWProdTest() + s("</nDI>"), s("<adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic>")}, {},
         nullptr},
        {"adição sem número", false, [&](TDICollectionItem& d) { d.nDi = duimp; d.adi[0].nAdicao = 0; },
         {s("<adi><nSeqAdic>1</nSeqAdic><cFabricante>")}, {"<nAdicao>"}, nullptr},
        {"sequencial de 5 dígitos", false, [](TDICollectionItem& d) { d.adi[0].nSeqAdi = 99999; },
         {s("<nSeqAdic>99999</nSeqAdic>")}, {}, nullptr},
        {"drawback de 20 caracteres", false, [](TDICollectionItem& d) { d.adi[0].nDraw = s("AC2025000012345678-9"); },
         {s("<nDraw>AC2025000012345678-9</nDraw>")}, {}, nullptr},
        {"DUIMP de 16 caracteres", false, [&](TDICollectionItem& d) { d.nDi = duimp + s("6"); }, {}, {},
         "ID:I19/nDI("},
        {"sequencial de 6 dígitos", false, [](TDICollectionItem& d) { d.adi[0].nSeqAdi = 100000; }, {}, {},
         "ID:I27/nSeqAdic("},
        {"drawback de 21 caracteres", false, [](TDICollectionItem& d) { d.adi[0].nDraw = s("AC2025000012345678-90"); },
         {}, {}, "ID:I29a/nDraw("},
        {"3.10: número de 15 caracteres", true, [&](TDICollectionItem& d) { d.nDi = duimp; }, {}, {}, "ID:I19/nDI("},
        {"3.10: sequencial de 4 dígitos", true, [](TDICollectionItem& d) { d.adi[0].nSeqAdi = 1000; }, {}, {},
         "ID:I27/nSeqAdic("},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo();
        if (c.b310)
            NFeExemploEm310(nfe);
        importacaoNFeWProdTest(nfe, TpcnTipoViaTransp::tvRodoviaria);
        c.muda(nfe.Det[0].Prod.DI[0]);
        const TGeradoNFeWProdTest r = geraNFeWProdTest(nfe);
        for (const QString& t : c.tem)
            EXPECT_TRUE(r.xml.contains(t)) << c.nome << ": falta " << t.toStdString() << "\n" << r.xml.toStdString();
        for (const char* t : c.naoTem)
            EXPECT_FALSE(r.xml.contains(s(t))) << c.nome << ": sobra " << t;
        const std::string alertas = r.alertas.join(QLatin1String("; ")).toStdString();
        if (!c.alerta) {
            EXPECT_TRUE(r.ok) << c.nome << ": " << alertas;
            QString erro;
            EXPECT_TRUE(ValidaNoSchemaDaPasta(r.bruto, s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010h"), erro))
                << c.nome << ": " << erro.toStdString();
            continue;
        }
        ASSERT_EQ(r.alertas.size(), 1) << c.nome << ": " << alertas;
        EXPECT_TRUE(r.alertas[0].contains(s(c.alerta))) << c.nome << ": " << alertas;
    }
}
