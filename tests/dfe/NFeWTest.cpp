// The NF-e XML writer: the shared test document valid against the authority's schemas, the access
// key and Id, the test-environment texts, the conditions that decide groups and fields, the
// occurrence limits, escaping, the signature and protocol around the document, and the product
// sub-groups (vehicle, medicine, weapon, fuel, import, export, traceability).
#include "NFeExemplo.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeW.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The state table decides the offsets, not this machine's zone.
class NFeW : public TFusoPelaTabelaNFe {};

struct TResultadoNFeWTest {
    bool ok = false;
    QString xml;
    QStringList alertas;
    QByteArray bruto;
};

TResultadoNFeWTest geraNFeWTest(TNFe& nfe, const std::function<void(TNFeW&)>& opcoes = {})
{
    TNFeW w(nfe);
    if (opcoes)
        opcoes(w);
    TResultadoNFeWTest r;
    r.ok = w.GerarXml();
    r.bruto = w.Gerador().ArquivoFormatoXML;
    r.xml = Codificacao::DeWindows1252(r.bruto);
    r.alertas = w.Gerador().ListaDeAlertas;
    return r;
}

void esperaValidoNFeWTest(const TResultadoNFeWTest& r, const std::string& caso)
{
    EXPECT_TRUE(r.ok) << caso << ": " << r.alertas.join(QLatin1String("; ")).toStdString();
    QString erro;
    EXPECT_TRUE(ValidaNoSchema(r.bruto, erro)) << caso << ": " << erro.toStdString();
}

int contaNFeWTest(const QString& xml, const char* trecho)
{
    return static_cast<int>(xml.count(QLatin1String(trecho)));
}

int alertasComNFeWTest(const QStringList& alertas, const QString& trecho)
{
    int n = 0;
    for (const QString& a : alertas)
        n += a.contains(trecho) ? 1 : 0;
    return n;
}

double diasNFeWTest(int ano, int mes, int dia, int h = 0, int m = 0)
{
    return ZvUtil::DateTimeToDays(QDateTime(QDate(ano, mes, dia), QTime(h, m)));
}

} // namespace

TEST_F(NFeW, ExemploTemIdentificacoesValidasETotaisQueFecham)
{
    for (const int modelo : {55, 65}) {
        const TNFe nfe = NFeExemplo(3, modelo);
        EXPECT_TRUE(zvAuxiliar::CNPJValido(nfe.Emit.CNPJCPF));
        EXPECT_TRUE(zvAuxiliar::IEValida(nfe.Emit.IE, QStringLiteral("SP")));
        if (modelo == 55) {
            EXPECT_TRUE(zvAuxiliar::CNPJValido(nfe.Dest.CNPJCPF));
            EXPECT_TRUE(zvAuxiliar::IEValida(nfe.Dest.IE, QStringLiteral("SP")));
        } else {
            EXPECT_TRUE(zvAuxiliar::CPFValido(nfe.Dest.CNPJCPF));
        }
        qint64 prod = 0, icms = 0;
        for (int i = 0; i < nfe.Det.Count(); ++i) {
            prod += nfe.Det[i].Prod.vProd.Bruto();
            icms += nfe.Det[i].Imposto.ICMS.vICMS.Bruto();
        }
        EXPECT_EQ(nfe.Total.ICMSTot.vProd.Bruto(), prod);
        EXPECT_EQ(nfe.Total.ICMSTot.vICMS.Bruto(), icms);
        EXPECT_EQ(nfe.Total.ICMSTot.vNF.Bruto(), prod);
        ASSERT_EQ(nfe.pag.Count(), 1);
        EXPECT_EQ(nfe.pag[0].vPag, nfe.Total.ICMSTot.vNF);
    }
}

TEST_F(NFeW, ExemploPassaNoSchemaSemAlertas)
{
    // From 4.00 every document has pag; in 3.10 only the NFC-e.
    const struct {
        double versao;
        int modelo;
        int itens;
        bool pag;
    } casos[] = {{4.00, 55, 1, true}, {4.00, 55, 3, true}, {4.00, 65, 2, true}, {3.10, 55, 1, false},
                 {3.10, 65, 2, true}};
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo(c.itens, c.modelo);
        if (c.versao < 4)
            NFeExemploEm310(nfe);
        const TResultadoNFeWTest r = geraNFeWTest(nfe);
        esperaValidoNFeWTest(r, QString::number(c.versao, 'f', 2).toStdString() + " mod " +
                                    std::to_string(c.modelo));
        EXPECT_EQ(contaNFeWTest(r.xml, "<det nItem="), c.itens);
        EXPECT_EQ(r.xml.contains(QLatin1String("<pag>")), c.pag) << c.versao << " " << c.modelo;
    }
}

// An issuer, a recipient and a carrier with alphanumeric CNPJs: the letters go into the key (its
// CNPJ places, the check digit over code minus 48) and into each CNPJ element, no alert is raised,
// and the document passes the current package PL_010, while PL_009 refuses it.
TEST_F(NFeW, CnpjAlfanumericoNoIdENosGrupos)
{
    TNFe nfe = NFeExemplo(1, 55);
    nfe.Emit.CNPJCPF = QStringLiteral("12.ABC.345/01DE-35");
    nfe.Dest.CNPJCPF = QStringLiteral("A1B2C3D4E5F668");
    nfe.Transp.Transporta.CNPJCPF = QStringLiteral("ZZZZZZZZZZZZ62");
    nfe.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES Z");
    const TResultadoNFeWTest r = geraNFeWTest(nfe);
    ASSERT_TRUE(r.ok) << r.alertas.join(QLatin1String("; ")).toStdString();
    EXPECT_TRUE(r.alertas.isEmpty()) << r.alertas.join(QLatin1String("; ")).toStdString();
    EXPECT_EQ(nfe.infNFe.ID.mid(3 + 6, 14), QStringLiteral("12ABC34501DE35"));
    EXPECT_TRUE(zvAuxiliar::ChaveAcessoValida(nfe.infNFe.ID));
    for (const char* elemento : {"<emit><CNPJ>12ABC34501DE35</CNPJ>", "<dest><CNPJ>A1B2C3D4E5F668</CNPJ>",
                                 "<transporta><CNPJ>ZZZZZZZZZZZZ62</CNPJ>"})
        EXPECT_TRUE(r.xml.contains(QLatin1String(elemento))) << elemento;
    QString erro;
    EXPECT_TRUE(ValidaNoSchema(r.bruto, erro, true)) << erro.toStdString();
    EXPECT_FALSE(ValidaNoSchema(r.bruto, erro));
}

TEST_F(NFeW, GruposDeImpostoConformeOItem)
{
    const struct {
        const char* nome;
        std::function<void(TDetCollectionItem&)> muda;
        std::vector<const char*> tem;
        std::vector<const char*> naoTem;
    } casos[] = {
        {"mercadoria", [](TDetCollectionItem&) {}, {"<imposto><ICMS>", "</ICMS><PIS>", "</PIS><COFINS>"},
         {"<ISSQN>", "<ICMSUFDest>", "<impostoDevol>"}},
        {"serviço", [](TDetCollectionItem& d) {
             d.Imposto.ISSQN.cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL;
             d.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
         }, {"<ISSQN>", "<PIS>"}, {"<ICMS>"}},
        {"serviço pela lista", [](TDetCollectionItem& d) { d.Imposto.ISSQN.cListServ = QStringLiteral("14.01"); },
         {"<ISSQN>"}, {"<ICMS>"}},
        {"partilha interestadual", [](TDetCollectionItem& d) { d.Imposto.ICMSUFDest.pICMSInterPart = TDecimal4::DeBruto(1000000); },
         {"</COFINS><ICMSUFDest>"}, {}},
        {"devolução", [](TDetCollectionItem& d) { d.pDevol = TDecimal4::DeBruto(1000000); },
         {"</imposto><impostoDevol>"}, {}},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo();
        c.muda(nfe.Det[0]);
        const TResultadoNFeWTest r = geraNFeWTest(nfe);
        for (const char* t : c.tem)
            EXPECT_TRUE(r.xml.contains(s(t))) << c.nome << ": falta " << t;
        for (const char* t : c.naoTem)
            EXPECT_FALSE(r.xml.contains(s(t))) << c.nome << ": sobra " << t;
    }
}

TEST_F(NFeW, ChaveEIdDoDocumento)
{
    TNFe nfe = NFeExemplo();
    TNFeW w(nfe);
    ASSERT_TRUE(w.GerarXml() || !w.Gerador().ListaDeAlertas.join(QString()).contains(s("chave")));
    const QString id = nfe.infNFe.ID;
    // cUF, AAMM, CNPJ, mod, serie, nNF, tpEmis, cNF, DV.
    EXPECT_EQ(id.left(46), QStringLiteral("NFe35241111222333000181550010000012341123456787").left(46));
    EXPECT_EQ(id.size(), 47);
    EXPECT_TRUE(zvAuxiliar::ChaveAcessoValida(id.mid(3)));
    EXPECT_EQ(nfe.Ide.cDV, id.right(1).toInt());
    EXPECT_EQ(nfe.Ide.cNF, 12345678);
    EXPECT_EQ(w.ObterNomeArquivo(), id.mid(3) + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(w.Versao, QStringLiteral("4.00"));
    EXPECT_TRUE(w.Usar_tcDe4);
    const QString xml = Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"") +
                               id + QStringLiteral("\"><ide><cUF>35</cUF><cNF>12345678</cNF>")))
        << xml.left(200).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<cDV>") + id.right(1) + QStringLiteral("</cDV>")));
    // Only NFe declares the namespace.
    EXPECT_EQ(contaNFeWTest(xml, "xmlns="), 1);
}

TEST_F(NFeW, AvulsaDaOCNPJDaChave)
{
    TNFe nfe = NFeExemplo();
    nfe.Avulsa.CNPJ = QStringLiteral("11444777000161");
    nfe.Avulsa.xOrgao = QStringLiteral("SEFAZ SP");
    nfe.Avulsa.matr = QStringLiteral("123");
    nfe.Avulsa.xAgente = QStringLiteral("FISCAL");
    nfe.Avulsa.UF = QStringLiteral("SP");
    nfe.Avulsa.repEmi = QStringLiteral("DRT-1");
    const TResultadoNFeWTest r = geraNFeWTest(nfe);
    EXPECT_EQ(nfe.infNFe.ID.mid(9, 14), QStringLiteral("11444777000161"));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<avulsa><CNPJ>11444777000161</CNPJ><xOrgao>SEFAZ SP</xOrgao>")));
    // Before 2.00 the key keeps the emitter.
    TNFe antiga = NFeExemplo();
    antiga.Avulsa.CNPJ = nfe.Avulsa.CNPJ;
    antiga.infNFe.Versao = 1.10;
    geraNFeWTest(antiga);
    EXPECT_TRUE(antiga.infNFe.ID.contains(QStringLiteral("11222333000181")));
}

TEST_F(NFeW, CodigoNumericoZeroSorteiaUmEGuardaONaSegundaVez)
{
    TNFe nfe = NFeExemplo();
    nfe.Ide.cNF = 0;
    TNFeW w(nfe);
    w.GerarXml();
    const int sorteado = nfe.Ide.cNF;
    EXPECT_GT(sorteado, 0);
    EXPECT_EQ(nfe.infNFe.ID.mid(38, 8).toInt(), sorteado);
    const QString id = nfe.infNFe.ID;
    w.GerarXml();
    EXPECT_EQ(nfe.Ide.cNF, sorteado);
    EXPECT_EQ(nfe.infNFe.ID, id);
}

TEST_F(NFeW, ChaveImpossivelViraAlertaSemDocumento)
{
    TNFe nfe = NFeExemplo();
    nfe.Ide.nNF = -1; // no 44 digits of a key
    TResultadoNFeWTest r;
    EXPECT_NO_THROW(r = geraNFeWTest(nfe));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.alertas.size(), 1);
    EXPECT_TRUE(r.alertas[0].contains(s("ID:A01/infNFe(Chave do DFe) - Erro ao gerar a chave da NFe!")))
        << r.alertas[0].toStdString();
    EXPECT_TRUE(r.xml.isEmpty());
    EXPECT_TRUE(nfe.infNFe.ID.isEmpty());
}

TEST_F(NFeW, TextosDoAmbienteDeHomologacao)
{
    const QString destHom = s("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    const QString prodHom = s("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    const struct {
        int modelo;
        TpcnTipoAmbiente ambiente;
        bool destTrocado;
        bool item1Trocado;
    } casos[] = {
        {55, TpcnTipoAmbiente::taHomologacao, true, false},
        {65, TpcnTipoAmbiente::taHomologacao, true, true},
        {55, TpcnTipoAmbiente::taProducao, false, false},
        {65, TpcnTipoAmbiente::taProducao, false, false},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo(2, c.modelo);
        nfe.Ide.tpAmb = c.ambiente;
        const QString nomeDest = nfe.Dest.xNome;
        const TResultadoNFeWTest r = geraNFeWTest(nfe);
        const std::string caso = std::to_string(c.modelo) + (c.destTrocado ? " hom" : " prod");
        EXPECT_EQ(r.xml.contains(QStringLiteral("<xNome>") + destHom + QStringLiteral("</xNome>")), c.destTrocado) << caso;
        EXPECT_EQ(r.xml.contains(QStringLiteral("<xProd>") + prodHom + QStringLiteral("</xProd>")), c.item1Trocado) << caso;
        EXPECT_EQ(r.xml.contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 1")), !c.item1Trocado) << caso;
        EXPECT_TRUE(r.xml.contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 2"))) << caso;
        // Only the XML changes, never the document.
        EXPECT_EQ(nfe.Dest.xNome, nomeDest);
        EXPECT_EQ(nfe.Det[0].Prod.xProd, QStringLiteral("PASTILHA DE FREIO DIANTEIRA 1"));
    }
}

// Each case changes the shared document a little and says what must, and must not, be in the XML.
TEST_F(NFeW, CondicoesQueDecidemGruposECampos)
{
    const struct {
        const char* nome;
        int modelo;
        std::function<void(TNFe&)> muda;
        std::vector<const char*> tem;
        std::vector<const char*> naoTem;
    } casos[] = {
        {"NFC-e sem consumidor identificado", 65, [](TNFe& n) { n.Dest = TDest(); }, {}, {"<dest>"}},
        {"NFC-e com CPF e sem endereço", 65, [](TNFe&) {}, {"<dest><CPF>11144477735</CPF><xNome>JOSE DA SILVA</xNome><indIEDest>9</indIEDest></dest>"}, {"<enderDest>"}},
        {"NFC-e com estrangeiro", 65,
         [](TNFe& n) { n.Dest = TDest(); n.Dest.idEstrangeiro = QStringLiteral("AB123"); },
         {"<dest><idEstrangeiro>AB123</idEstrangeiro>"}, {"<CPF>"}},
        {"NF-e com endereço do destinatário", 55, [](TNFe&) {},
         {"<enderDest><xLgr>AVENIDA PAULISTA</xLgr><nro>1500</nro><xCpl>LOJA 2</xCpl>", "<cPais>1058</cPais>",
          "<indIEDest>1</indIEDest><IE>123456785004</IE><email>"}, {}},
        {"4.00 sem indPag", 55, [](TNFe&) {}, {"<natOp>VENDA DE MERCADORIA</natOp><mod>55</mod>"}, {"<indPag>"}},
        {"3.10 com indPag", 55, [](TNFe& n) { n.infNFe.Versao = 3.10; }, {"<indPag>0</indPag>"}, {}},
        {"datas com o fuso do estado", 55, [](TNFe&) {},
         {"<dhEmi>2024-11-20T10:30:00-03:00</dhEmi><dhSaiEnt>2024-11-20T10:30:00-03:00</dhSaiEnt>"}, {}},
        {"NFC-e sem saída", 65, [](TNFe&) {}, {"<dhEmi>"}, {"<dhSaiEnt>"}},
        {"2.00 com data e hora separadas", 55,
         [](TNFe& n) {
             n.infNFe.Versao = 2.00;
             n.Ide.hSaiEnt = ZvUtil::DateTimeToDays(QDateTime(QDate(1899, 12, 30), QTime(10, 30)));
         },
         {"<dEmi>2024-11-20</dEmi><dSaiEnt>2024-11-20</dSaiEnt><hSaiEnt>10:30:00</hSaiEnt>"}, {"<dhEmi>", "<idDest>", "<indFinal>", "<indIEDest>"}},
        {"emitente sempre no Brasil", 55, [](TNFe& n) { n.Emit.EnderEmit.cPais = 1058; n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL"); },
         {"<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais><fone>1133334444</fone></enderEmit>"}, {}},
        {"número curto ajustado", 55, [](TNFe& n) { n.Emit.EnderEmit.nro = QStringLiteral("7"); }, {"<nro>007</nro>"}, {}},
        {"CNAE só com IM", 55, [](TNFe& n) { n.Emit.CNAE = QStringLiteral("4530703"); }, {}, {"<CNAE>"}},
        {"CNAE com IM", 55, [](TNFe& n) { n.Emit.CNAE = QStringLiteral("4530703"); n.Emit.IM = QStringLiteral("12345"); },
         {"<IM>12345</IM><CNAE>4530703</CNAE><CRT>3</CRT></emit>"}, {}},
        {"destinatário isento sem IE", 55, [](TNFe& n) { n.Dest.indIEDest = TpcnindIEDest::inIsento; },
         {"<indIEDest>2</indIEDest><email>"}, {"<IE>123456785004</IE>"}},
        {"destinatário no exterior", 55,
         [](TNFe& n) {
             n.Dest.CNPJCPF.clear();
             n.Dest.EnderDest.cPais = 1600;
             n.Dest.EnderDest.xPais = QStringLiteral("CHINA");
             n.Dest.indIEDest = TpcnindIEDest::inNaoContribuinte;
             n.Dest.IE.clear();
         },
         {"<dest><idEstrangeiro/>", "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>", "<cPais>1600</cPais>"}, {"<CNPJ>00000000000000</CNPJ>"}},
        {"retirada e entrega só com logradouro", 55,
         [](TNFe& n) {
             n.Retirada.CNPJCPF = QStringLiteral("11444777000161");
             n.Retirada.xLgr = QStringLiteral("RUA A");
             n.Retirada.nro = QStringLiteral("10");
             n.Retirada.xBairro = QStringLiteral("CENTRO");
             n.Retirada.cMun = 3550308;
             n.Retirada.xMun = QStringLiteral("SAO PAULO");
             n.Retirada.UF = QStringLiteral("SP");
             n.Entrega.CNPJCPF = QStringLiteral("11444777000161"); // no street: no group
         },
         {"</dest><retirada><CNPJ>11444777000161</CNPJ><xLgr>RUA A</xLgr><nro>010</nro>"}, {"<entrega>"}},
        {"autorizados a baixar o XML", 55, [](TNFe& n) { n.autXML.Add().CNPJCPF = QStringLiteral("11144477735"); },
         {"<autXML><CPF>11144477735</CPF></autXML><det nItem=\"1\">"}, {}},
        {"referências no fim de ide a partir de 3.00", 55,
         [](TNFe& n) {
             n.Ide.NFref.Add().refNFe = QStringLiteral("35241111222333000181550010000012341123456787");
             TRefECF& ecf = n.Ide.NFref.Add().RefECF;
             ecf.modelo = TpcnECFModRef::ECFModRef2D;
             ecf.nECF = QStringLiteral("1");
             ecf.nCOO = QStringLiteral("123");
         },
         {"<verProc>Quellox 1.0</verProc><NFref><refNFe>35241111222333000181550010000012341123456787</refNFe></NFref>"
          "<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF></NFref></ide>"},
         {"<refNF>", "<refNFP>", "<refCTe>"}},
        {"contingência", 55,
         [](TNFe& n) {
             n.Ide.tpEmis = TpcnTipoEmissao::teSVCAN;
             n.Ide.dhCont = diasNFeWTest(2024, 11, 20, 9, 0);
             n.Ide.xJust = QStringLiteral("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
         },
         {"<tpEmis>6</tpEmis>", "<dhCont>2024-11-20T09:00:00-03:00</dhCont><xJust>SEFAZ FORA DO AR"}, {}},
        {"sem contingência", 55, [](TNFe&) {}, {}, {"<dhCont>", "<xJust>"}},
        {"informação adicional do item", 55, [](TNFe& n) { n.Det[0].infAdProd = QStringLiteral("LADO ESQUERDO"); },
         {"<infAdProd>LADO ESQUERDO</infAdProd></det>"}, {}},
        {"tributos aproximados", 55, [](TNFe& n) { n.Det[0].Imposto.vTotTrib = TDecimal4::DeBruto(123400); },
         {"<imposto><vTotTrib>12.34</vTotTrib>"}, {}},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo(1, c.modelo);
        c.muda(nfe);
        const TResultadoNFeWTest r = geraNFeWTest(nfe);
        for (const char* t : c.tem)
            EXPECT_TRUE(r.xml.contains(s(t))) << c.nome << ": falta " << t << "\n" << r.xml.toStdString();
        for (const char* t : c.naoTem)
            EXPECT_FALSE(r.xml.contains(s(t))) << c.nome << ": sobra " << t;
        EXPECT_EQ(alertasComNFeWTest(r.alertas, s("Conteúdo inválido")), 0)
            << c.nome << ": " << r.alertas.join(QLatin1String("; ")).toStdString();
    }
}

TEST_F(NFeW, LayoutAnteriorA310MarcaODestinatarioComoContribuinte)
{
    TNFe nfe = NFeExemplo();
    nfe.infNFe.Versao = 2.00;
    nfe.Dest.indIEDest = TpcnindIEDest::inNaoContribuinte;
    const TResultadoNFeWTest r = geraNFeWTest(nfe);
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inContribuinte);
    EXPECT_FALSE(r.xml.contains(QLatin1String("<indIEDest>")));
    EXPECT_FALSE(r.xml.contains(QLatin1String("<indIEDest>")));
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_EQ(w.Versao, QStringLiteral("2.00"));
    EXPECT_FALSE(w.Usar_tcDe4);
}

TEST_F(NFeW, AlertasDeConteudo)
{
    const struct {
        const char* nome;
        std::function<void(TNFe&)> muda;
        std::function<void(TNFeW&)> opcoes;
        const char* alerta;
    } casos[] = {
        {"UF do emitente", [](TNFe& n) { n.Emit.EnderEmit.UF = QStringLiteral("XX"); }, {}, "ID:C12/UF(Sigla da UF) - Conteúdo inválido"},
        {"município do emitente", [](TNFe& n) { n.Emit.EnderEmit.cMun = 3550309; }, {}, "ID:C10/cMun(Código do Município) - Conteúdo inválido"},
        {"município do fato gerador", [](TNFe& n) { n.Ide.cMunFG = 1234567; }, {}, "ID:B12/cMunFG(Código do Município FG) - Conteúdo inválido"},
        {"IE do emitente", [](TNFe& n) { n.Emit.IE = QStringLiteral("110042490115"); },
         [](TNFeW& w) { w.Opcoes().ValidarInscricoes = true; }, "ID:C17/IE(Inscrição Estadual) - Conteúdo inválido"},
        {"IE do emitente ausente", [](TNFe& n) { n.Emit.IE.clear(); },
         [](TNFeW& w) { w.Opcoes().ValidarInscricoes = true; }, "ID:C17/IE(Inscrição Estadual) - Nenhum valor informado"},
        {"IE do destinatário", [](TNFe& n) { n.Dest.IE = QStringLiteral("123456785005"); },
         [](TNFeW& w) { w.Opcoes().ValidarInscricoes = true; }, "ID:E17/IE(Inscrição Estadual) - Conteúdo inválido"},
        {"SUFRAMA", [](TNFe& n) { n.Dest.ISUF = QStringLiteral("123456789"); },
         [](TNFeW& w) { w.Opcoes().ValidarInscricoes = true; }, "ID:E18/ISUF(Inscrição na SUFRAMA) - Conteúdo inválido"},
        {"chave referenciada", [](TNFe& n) { n.Ide.NFref.Add().refNFe = QStringLiteral("35241111222333000181550010000012341123456781"); }, {},
         "ID:B13/refNFe(Chave de acesso das NF-e referenciadas) - Conteúdo inválido"},
        {"período da nota referenciada",
         [](TNFe& n) {
             TRefNF& ref = n.Ide.NFref.Add().RefNF;
             ref.cUF = 35;
             ref.AAMM = QStringLiteral("2413");
             ref.CNPJ = QStringLiteral("11444777000161");
             ref.modelo = 1;
             ref.serie = 1;
             ref.nNF = 10;
         }, {}, "ID:B16/AAMM(Ano e Mês) - Periodo inválido"},
        {"país do destinatário", [](TNFe& n) { n.Dest.EnderDest.cPais = 1059; }, {}, "ID:E14/cPais(Código do País) - Conteúdo inválido"},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo();
        c.muda(nfe);
        const TResultadoNFeWTest r = geraNFeWTest(nfe, c.opcoes);
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_EQ(alertasComNFeWTest(r.alertas, s(c.alerta)), 1)
            << c.nome << ": " << r.alertas.join(QLatin1String("; ")).toStdString();
        // The document is written whole all the same.
        EXPECT_TRUE(r.xml.endsWith(QLatin1String("</infNFe></NFe>"))) << c.nome;
    }
    // Without the option the registrations are not checked.
    TNFe nfe = NFeExemplo();
    nfe.Emit.IE = QStringLiteral("110042490115");
    EXPECT_EQ(alertasComNFeWTest(geraNFeWTest(nfe).alertas, QStringLiteral("C17")), 0);
}

TEST_F(NFeW, LimitesDeOcorrenciasDoDocumento)
{
    const struct {
        const char* nome;
        std::function<void(TNFe&, int)> adiciona;
        int limite;
        const char* marca;
        const char* alerta;
    } casos[] = {
        {"referências", [](TNFe& n, int q) { for (int i = 0; i < q; ++i) n.Ide.NFref.Add().refNFe = QStringLiteral("35241111222333000181550010000012341123456787"); },
         500, "<NFref>", "ID:B12a/NFref(Quantidade de Documento Fiscal) - Número de ocorrências maior que o máximo permitido - Máximo 500"},
        {"autorizados", [](TNFe& n, int q) { for (int i = 0; i < q; ++i) n.autXML.Add().CNPJCPF = QStringLiteral("11144477735"); },
         10, "<autXML>", "ID:G50/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10"},
        {"itens", [](TNFe& n, int q) { n = NFeExemplo(q); },
         990, "<det nItem=", "ID:H02/nItem(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 990"},
    };
    for (const auto& c : casos) {
        for (const int quantos : {c.limite, c.limite + 1}) {
            TNFe nfe = NFeExemplo();
            c.adiciona(nfe, quantos);
            const TResultadoNFeWTest r = geraNFeWTest(nfe);
            EXPECT_EQ(contaNFeWTest(r.xml, c.marca), quantos) << c.nome;
            EXPECT_EQ(alertasComNFeWTest(r.alertas, s("Número de ocorrências")), quantos > c.limite ? 1 : 0)
                << c.nome << " " << quantos;
            if (quantos > c.limite)
                EXPECT_EQ(alertasComNFeWTest(r.alertas, s(c.alerta)), 1)
                    << c.nome << ": " << r.alertas.join(QLatin1String("; ")).toStdString();
        }
    }
}

TEST_F(NFeW, AssinaturaConformeAOpcao)
{
    const struct {
        TpcnTagAssinatura opcao;
        bool assinada;
        bool escreve;
    } casos[] = {
        {TpcnTagAssinatura::taSomenteSeAssinada, false, false},
        {TpcnTagAssinatura::taSomenteSeAssinada, true, true},
        {TpcnTagAssinatura::taSempre, false, true},
        {TpcnTagAssinatura::taNunca, true, false},
        {TpcnTagAssinatura::taSomenteParaNaoAssinada, false, true},
        {TpcnTagAssinatura::taSomenteParaNaoAssinada, true, false},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo();
        if (c.assinada) {
            nfe.signature.DigestValue = QStringLiteral("ZGlnZXN0");
            nfe.signature.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
            nfe.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
        }
        const TResultadoNFeWTest r =
            geraNFeWTest(nfe, [&c](TNFeW& w) { w.Opcoes().GerarTagAssinatura = c.opcao; });
        EXPECT_EQ(r.xml.contains(QLatin1String("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")), c.escreve)
            << static_cast<int>(c.opcao) << " " << c.assinada;
        if (c.escreve) {
            // The signature is the last child of NFe and refers to the Id.
            EXPECT_TRUE(r.xml.contains(QStringLiteral("</infNFe><Signature")));
            EXPECT_TRUE(r.xml.endsWith(QLatin1String("</Signature></NFe>")));
            EXPECT_TRUE(r.xml.contains(QStringLiteral("<Reference URI=\"#") + nfe.infNFe.ID + QStringLiteral("\">")));
        }
        if (c.assinada && c.escreve)
            EXPECT_TRUE(r.xml.contains(QLatin1String("<DigestValue>ZGlnZXN0</DigestValue>")));
    }
    // Signed, the document passes the schema with its own Signature.
    TNFe nfe = NFeExemplo();
    nfe.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    nfe.signature.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
    nfe.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
    const TResultadoNFeWTest r = geraNFeWTest(nfe);
    esperaValidoNFeWTest(r, "assinada");
}

TEST_F(NFeW, QrCodeVaiSemEscapeDentroDoCData)
{
    TNFe nfe = NFeExemplo(1, 65);
    const QString qr = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?chNFe=352411112223330001816"
                                      "50010000012341123456781&nVersao=100&tpAmb=2&cDest=11144477735&dhEmi=<x>");
    nfe.infNFeSupl.qrCode = qr;
    const TResultadoNFeWTest r = geraNFeWTest(nfe);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("</infNFe><infNFeSupl><qrCode><![CDATA[") + qr +
                               QStringLiteral("]]></qrCode></infNFeSupl></NFe>")))
        << r.xml.right(400).toStdString();
}

TEST_F(NFeW, ProtocoloEmVoltaDoDocumento)
{
    const struct {
        double versao;
        const char* dhRecbto;
    } casos[] = {{4.00, "<dhRecbto>2024-11-20T10:31:05-03:00</dhRecbto>"},
                 {3.10, "<dhRecbto>2024-11-20T10:31:05-03:00</dhRecbto>"},
                 {2.00, "<dhRecbto>2024-11-20T10:31:05</dhRecbto>"}};
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo();
        nfe.infNFe.Versao = c.versao;
        TProcNFe& p = nfe.procNFe;
        p.tpAmb = TpcnTipoAmbiente::taProducao;
        p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
        p.dhRecbto = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 20), QTime(10, 31, 5)));
        p.nProt = QStringLiteral("135240000000001");
        p.digVal = QStringLiteral("tVnNUGb2H0D1aT8PujGh+9DF6U8=");
        p.cStat = 100;
        // The authority's text is data: a quote or an ampersand must not break the file.
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e & <ok>");
        const TResultadoNFeWTest r = geraNFeWTest(nfe);
        p.chNFe = nfe.infNFe.ID.mid(3);
        const TResultadoNFeWTest r2 = geraNFeWTest(nfe);
        const QString versao = QString::number(c.versao, 'f', 2);
        EXPECT_TRUE(r2.xml.startsWith(QStringLiteral("<nfeProc versao=\"") + versao +
                                      QStringLiteral("\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=")));
        EXPECT_TRUE(r2.xml.contains(QStringLiteral("</NFe><protNFe versao=\"") + versao +
                                    QStringLiteral("\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>") +
                                    p.chNFe + QStringLiteral("</chNFe>")));
        EXPECT_TRUE(r2.xml.contains(s(c.dhRecbto))) << versao.toStdString();
        EXPECT_TRUE(r2.xml.endsWith(QStringLiteral("<nProt>135240000000001</nProt><digVal>tVnNUGb2H0D1aT8PujGh+9DF6U8="
                                                   "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e &amp; "
                                                   "&lt;ok&gt;</xMotivo></infProt></protNFe></nfeProc>")));
        EXPECT_FALSE(r.xml.isEmpty());
    }
    // Authorised and signed, the 4.00 file passes the nfeProc schema.
    TNFe nfe = NFeExemplo();
    nfe.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    nfe.signature.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
    nfe.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
    nfe.procNFe.tpAmb = TpcnTipoAmbiente::taProducao;
    nfe.procNFe.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    nfe.procNFe.dhRecbto = diasNFeWTest(2024, 11, 20, 10, 31);
    nfe.procNFe.nProt = QStringLiteral("135240000000001");
    nfe.procNFe.digVal = QStringLiteral("ZGlnZXN0");
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    geraNFeWTest(nfe);
    nfe.procNFe.chNFe = nfe.infNFe.ID.mid(3);
    const TResultadoNFeWTest r = geraNFeWTest(nfe);
    esperaValidoNFeWTest(r, "nfeProc 4.00");
}

TEST_F(NFeW, TextoDosCamposEscapado)
{
    TNFe nfe = NFeExemplo();
    nfe.Dest.xNome = QStringLiteral("AUTO PECAS \"SILVA\" & FILHOS <LTDA>");
    nfe.Det[0].Prod.xProd = QStringLiteral("OLEO 5W30 <SINTETICO> & CIA");
    nfe.Det[0].infAdProd = QStringLiteral("A'B");
    const TResultadoNFeWTest r = geraNFeWTest(nfe);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<xNome>AUTO PECAS &quot;SILVA&quot; &amp; FILHOS &lt;LTDA&gt;</xNome>")))
        << r.xml.toStdString();
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<xProd>OLEO 5W30 &lt;SINTETICO&gt; &amp; CIA</xProd>")));
    EXPECT_FALSE(r.xml.contains(QStringLiteral("<SINTETICO>")));
    esperaValidoNFeWTest(r, "escapes");
}

TEST_F(NFeW, TxtSimultaneoSemLayoutNaoFalha)
{
    TNFe nfe = NFeExemplo();
    const TResultadoNFeWTest r = geraNFeWTest(nfe, [](TNFeW& w) { w.Opcoes().GerarTXTSimultaneamente = true; });
    TNFeW w(nfe);
    w.Opcoes().GerarTXTSimultaneamente = true;
    w.GerarXml();
    EXPECT_TRUE(w.Gerador().ArquivoFormatoTXT.isEmpty());
    EXPECT_FALSE(r.xml.isEmpty());
}
