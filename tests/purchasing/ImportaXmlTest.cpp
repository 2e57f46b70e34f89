// Importing a supplier's NF-e XML: the reading of the fixture invoices (2.00, 3.10, 4.00; bare NFe
// and nfeProc; Latin-1 and UTF-8) and the refusal of files that are not readable NF-e, the
// staging per station, the item prices and the product's prices after the entry, and the writing
// of the entry with its supplier, products and stock as one transaction.
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "products/CadProd.h"
#include "dfe/core/ChaveAcesso.h"
#include "context/DMPrincipal.h"
#include "purchasing/ImportaXml.h"
#include "stock/NFeCompra.h"
#include "stock/NovoEntradaProd.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "support/Ambiente.h"
#include "support/FusoDoProcesso.h"
#include "support/RelogioDoProcesso.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray fixtureImportaXml(const char* nome)
{
    QFile f(s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/") + s(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

qint64 c(TCentavos v)
{
    return v.Centavos();
}

} // namespace

TEST(NFeCompraLeitura, FixturesGiveKeyDatesSenderItemsAndTotals)
{
    struct Caso {
        const char* arquivo;
        const char* chave;
        QDate emissao;
        const char* cnpjCpf;
        bool cpf;
        const char* razao;
        int blocos;
        qint64 produtos, total, st, ipi;
        const char* ambiente;
        const char* frete;
    };
    const Caso casos[] = {
        {"nfe200_latin1.xml", "35100512345678000195550010000047111123456780", QDate(2010, 5, 3), "12345678000195", false,
         "PEÇAS & FILTROS SÃO JOSÉ LTDA", 3, 5000, 5200, 0, 0, "PRODUÇÃO", "Sem frete"},
        {"nfe310_proc_cpf.xml", "41160300012345678909550020000009011876543210", QDate(2016, 3, 15), "12345678909", true,
         "JOÃO DA SILVA", 1, 30000, 35400, 3600, 1500, "HOMOLOGAÇÃO", "Por conta do destinatário/remetente"},
        {"nfe400_proc_simples.xml", "43241111222333000181550010001234561102030402", QDate(2024, 11, 20), "11222333000181",
         false, "DISTRIBUIDORA GAÚCHA DE AUTOPEÇAS", 3, 14000, 15000, 800, 0, "PRODUÇÃO", "Por conta do emitente"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.arquivo);
        TNFeCompra n;
        QString erro;
        const QByteArray bytes = fixtureImportaXml(k.arquivo);
        ASSERT_TRUE(n.Le(bytes, &erro)) << erro.toStdString();
        EXPECT_EQ(n.sChave, s(k.chave));
        EXPECT_EQ(n.dEmissao, k.emissao);
        EXPECT_EQ(n.sCnpjCpf, s(k.cnpjCpf));
        EXPECT_EQ(n.bCpf, k.cpf);
        EXPECT_EQ(n.sRazaoSocial, s(k.razao));
        EXPECT_EQ(n.itens.size(), k.blocos);
        EXPECT_EQ(c(n.iProdutos), k.produtos);
        EXPECT_EQ(c(n.iTotal), k.total);
        EXPECT_EQ(c(n.iIcmsSt), k.st);
        EXPECT_EQ(c(n.iIpi), k.ipi);
        EXPECT_EQ(n.Ambiente(), s(k.ambiente));
        EXPECT_EQ(n.Frete(), s(k.frete));
        EXPECT_EQ(n.xml, bytes);
    }
}

TEST(NFeCompraLeitura, ItemsKeepTheirCodesDecodeTextsAndReadNumbersWithThePoint)
{
    TNFeCompra a;
    ASSERT_TRUE(a.Le(fixtureImportaXml("nfe200_latin1.xml")));
    const TItemNFeCompra& f = a.itens.at(0);
    EXPECT_EQ(f.sCodProd, s("abc.123"));
    EXPECT_EQ(f.sDescricao, s("FILTRO DE ÓLEO & AR"));
    EXPECT_EQ(f.sCodEan, s("7891234567895"));
    EXPECT_DOUBLE_EQ(f.dQtd, 10);
    EXPECT_DOUBLE_EQ(f.dValUni, 2.5);
    EXPECT_EQ(c(f.iFrete), 300);
    EXPECT_EQ(c(f.iDesconto), 100);
    EXPECT_EQ(f.sOrigem + f.sCst, s("000"));
    EXPECT_EQ(a.itens.at(1).dQtd, 0);
    EXPECT_EQ(a.itens.at(2).iPosicao, 3);

    TNFeCompra b;
    ASSERT_TRUE(b.Le(fixtureImportaXml("nfe310_proc_cpf.xml")));
    EXPECT_TRUE(b.itens.at(0).sCodEan.isEmpty()); // 3.10 leaves cEAN empty when there is none
    EXPECT_EQ(c(b.itens.at(0).iIcmsSt), 3600);
    EXPECT_EQ(c(b.itens.at(0).iIpi), 1500);

    TNFeCompra d;
    ASSERT_TRUE(d.Le(fixtureImportaXml("nfe400_proc_simples.xml")));
    EXPECT_EQ(d.itens.at(0).sCsosn, s("101"));
    EXPECT_TRUE(d.itens.at(0).sCodEan.isEmpty()); // "SEM GTIN" is no barcode
    EXPECT_TRUE(d.itens.at(0).sCst.isEmpty());
    EXPECT_EQ(c(d.itens.at(1).iIcmsSt), 1000); // ICMS ST 8,00 with its poverty fund 2,00
    EXPECT_EQ(d.itens.at(1).sCodProd, s("BOMBA.9"));
}

TEST(NFeCompraLeitura, FilesThatAreNoReadableNFeAreRefusedWithOneMessage)
{
    for (const char* arquivo : {"ruim_truncado.xml", "ruim_nfse.xml", "ruim_evento.xml", "ruim_sem_vuncom.xml",
                                "ruim_qcom_texto.xml", "ruim_doctype.xml"}) {
        SCOPED_TRACE(arquivo);
        TNFeCompra n;
        QString erro;
        EXPECT_FALSE(n.Le(fixtureImportaXml(arquivo), &erro));
        EXPECT_EQ(erro, s("O arquivo XML selecionado não é uma NF-e ou está com problemas."));
    }
    TNFeCompra n;
    EXPECT_FALSE(n.Le(QByteArray()));
}

namespace {
// The Simples fixture with its text changed: each pair replaced in turn.
QByteArray simplesCom(const QList<QPair<QByteArray, QByteArray>>& trocas)
{
    QByteArray x = fixtureImportaXml("nfe400_proc_simples.xml");
    for (const auto& [de, para] : trocas) {
        EXPECT_TRUE(x.contains(de)) << de.constData();
        x.replace(de, para);
    }
    return x;
}

// Every element of the document under the prefix nfe: (the signature's too), declared once.
QByteArray comPrefixo(QByteArray x)
{
    static const QRegularExpression abre(QStringLiteral("<(/?)([A-Za-z])"));
    QString t = QString::fromUtf8(x);
    t.replace(abre, QStringLiteral("<\\1nfe:\\2"));
    t.replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QStringLiteral(" xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\""));
    return t.toUtf8();
}
} // namespace

// Every tax code the current layout lists is read as itself (CST 61, the single-phase fuel
// taxation, enters the entry as "061", not as "00"); a code the program does not know refuses the
// file, saying which, instead of being booked as another.
TEST(NFeCompraLeitura, TaxCodesAreReadAsTheyAreAndAnUnknownOneIsRefused)
{
    const QByteArray icms = "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>25.00</vBC><pICMS>18.00</pICMS>"
                            "<vICMS>4.50</vICMS></ICMS00></ICMS>";
    const struct {
        const char* nome;
        QByteArray grupo;
        const char* sCst;      // orig + CST as the entry keeps it; nullptr: refused
        const char* sRecusa;   // what the refusal names
    } casos[] = {
        {"CST 61", "<ICMS><ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>100.0000</qBCMonoRet><adRemICMSRet>1.2000</adRemICMSRet>"
                   "<vICMSMonoRet>120.00</vICMSMonoRet></ICMS61></ICMS>",
         "061", nullptr},
        {"CST 02", "<ICMS><ICMS02><orig>0</orig><CST>02</CST><qBCMono>10.0000</qBCMono><adRemICMS>1.2000</adRemICMS>"
                   "<vICMSMono>12.00</vICMSMono></ICMS02></ICMS>",
         "002", nullptr},
        {"modalidade ST 6", "<ICMS><ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>25.00</vBC><pICMS>18.00</pICMS>"
                            "<vICMS>4.50</vICMS><modBCST>6</modBCST><vBCST>30.00</vBCST><pICMSST>18.00</pICMSST>"
                            "<vICMSST>0.90</vICMSST></ICMS10></ICMS>",
         "010", nullptr},
        {"CST desconhecido", "<ICMS><ICMS00><orig>0</orig><CST>99</CST><modBC>3</modBC><vBC>25.00</vBC><pICMS>18.00</pICMS>"
                             "<vICMS>4.50</vICMS></ICMS00></ICMS>",
         nullptr, "CST 99"},
        {"modalidade desconhecida", "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>7</modBC><vBC>25.00</vBC><pICMS>18.00</pICMS>"
                                    "<vICMS>4.50</vICMS></ICMS00></ICMS>",
         nullptr, "modBC 7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray x = fixtureImportaXml("nfe200_latin1.xml");
        const qsizetype i = x.lastIndexOf(icms);
        ASSERT_GE(i, 0);
        x.replace(i, icms.size(), c.grupo);
        TNFeCompra n;
        QString erro;
        if (c.sCst) {
            ASSERT_TRUE(n.Le(x, &erro)) << erro.toStdString();
            EXPECT_EQ(n.itens.last().sOrigem + n.itens.last().sCst, s(c.sCst));
        } else {
            EXPECT_FALSE(n.Le(x, &erro));
            EXPECT_TRUE(erro.startsWith(s("O XML traz códigos de tributação que o programa não conhece"))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(s(c.sRecusa))) << erro.toStdString();
        }
    }
}

TEST(NFeCompraLeitura, AnyWellFormedWritingOfTheProductBlocksReadsEveryItem)
{
    const QByteArray detQuebra = "<det\n  nItem=\"2\">";
    const struct {
        const char* caso;
        QByteArray xml;
    } casos[] = {
        {"line break in the det start tag", simplesCom({{"<det nItem=\"2\">", detQuebra}})},
        {"tab in every det start tag", simplesCom({{"<det nItem=", "<det\tnItem="}})},
        {"elements with the nfe: prefix", comPrefixo(fixtureImportaXml("nfe400_proc_simples.xml"))},
        {"a comment holding </det>", simplesCom({{"<prod><cProd>VEL-01</cProd><cEAN>SEM GTIN</cEAN><xProd>VELA DE IGNIÇÃO</xProd>",
                                                  "<prod><!-- </det> --><cProd>VEL-01</cProd><cEAN>SEM GTIN</cEAN><xProd>VELA DE IGNIÇÃO</xProd>"}})},
        {"a CDATA section holding </det>",
         simplesCom({{"</ICMSSN101></ICMS></imposto></det><det nItem=\"2\">",
                      "</ICMSSN101></ICMS></imposto><infAdProd><![CDATA[ver </det> abaixo]]></infAdProd></det><det nItem=\"2\">"}})},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TNFeCompra n;
        QString erro;
        ASSERT_TRUE(n.Le(k.xml, &erro)) << erro.toStdString();
        ASSERT_EQ(n.itens.size(), 3);
        EXPECT_EQ(n.itens.at(0).sCodProd, s("VEL-01"));
        EXPECT_EQ(n.itens.at(0).sDescricao, s("VELA DE IGNIÇÃO"));
        EXPECT_EQ(n.itens.at(1).sCodProd, s("BOMBA.9"));
        EXPECT_EQ(c(n.itens.at(1).iValProd), 10000);
        EXPECT_EQ(c(n.itens.at(1).iIcmsSt), 1000);
        EXPECT_EQ(n.itens.at(2).sDescricao, s("VELA DE IGNIÇÃO (BRINDE LOTE 2)"));
        EXPECT_EQ(n.itens.at(2).sCsosn, s("101"));
        EXPECT_EQ(n.sCnpjCpf, s("11222333000181"));
        EXPECT_EQ(c(n.iProdutos), 14000);
    }
}

TEST(NFeCompraLeitura, RefusalsSayWhatIsWrongWithTheKeyAndTheTotals)
{
    const struct {
        const char* caso;
        QByteArray xml;
        const char* mensagem;
    } casos[] = {
        {"wrong check digit", fixtureImportaXml("ruim_digito.xml"),
         "O dígito verificador da chave de acesso do XML está errado: a chave 43241111222333000181550010001234561102030403 "
         "termina em 3, e o dígito certo para os seus 43 primeiros caracteres é 2. O arquivo foi alterado ou não é o XML "
         "dessa NF-e."},
        {"short key", simplesCom({{"Id=\"NFe43241111222333000181550010001234561102030402\"", "Id=\"NFe4324111122233300018155001\""}}),
         "A chave de acesso do XML (atributo Id de infNFe) deve ter 44 caracteres, todos dígitos exceto os do CNPJ do emitente "
         "(7º ao 20º), que podem ter letras maiúsculas, e a do arquivo é \"4324111122233300018155001\"."},
        // A valid key of another issuer (the CNPJ in the key is not the one in emit).
        {"key of another CNPJ", simplesCom({{"<emit><CNPJ>11222333000181</CNPJ>", "<emit><CNPJ>12345678000195</CNPJ>"}}),
         "A chave de acesso do XML (atributo Id de infNFe) traz o CNPJ 11222333000181, e o emitente do XML é 12345678000195: "
         "a chave não é desta NF-e. O arquivo foi alterado ou montado com partes de outra nota; nada foi gravado."},
        {"products total above the items", simplesCom({{"<vProd>140.00</vProd>", "<vProd>150.00</vProd>"}}),
         "Os itens do XML somam R$ 140,00 em produtos (vProd), mas o total dos produtos da NF-e é R$ 150,00: uma diferença de "
         "R$ 10,00. Nada foi gravado."},
        // The tax reform's credit and debit notes adjust taxes; they bring no goods.
        {"credit note", simplesCom({{"<finNFe>1</finNFe>", "<finNFe>5</finNFe>"}}),
         "O XML é de uma nota de crédito (finalidade 5 da NF-e): ela ajusta o IBS e a CBS de operações já feitas e não é uma "
         "compra de mercadorias, por isso não entra no estoque. Nada foi gravado."},
        {"debit note", simplesCom({{"<finNFe>1</finNFe>", "<finNFe>6</finNFe>"}}),
         "O XML é de uma nota de débito (finalidade 6 da NF-e): ela ajusta o IBS e a CBS de operações já feitas e não é uma "
         "compra de mercadorias, por isso não entra no estoque. Nada foi gravado."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TNFeCompra n;
        QString erro;
        EXPECT_FALSE(n.Le(k.xml, &erro));
        EXPECT_EQ(erro, s(k.mensagem));
    }
    // An item outside the total (indTot 0) is no difference.
    TNFeCompra fora;
    EXPECT_TRUE(fora.Le(simplesCom({{"<vProd>140.00</vProd>", "<vProd>120.00</vProd>"},
                                    {"<vProd>20.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>PC</uTrib><qTrib>4.0000</qTrib>"
                                     "<vUnTrib>5.0000000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMSSN101><orig>0"
                                     "</orig><CSOSN>101</CSOSN><pCredSN>2.50</pCredSN><vCredICMSSN>0.50</vCredICMSSN></ICMSSN101>"
                                     "</ICMS></imposto></det><det nItem=\"2\">",
                                     "<vProd>20.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>PC</uTrib><qTrib>4.0000</qTrib>"
                                     "<vUnTrib>5.0000000000</vUnTrib><indTot>0</indTot></prod><imposto><ICMS><ICMSSN101><orig>0"
                                     "</orig><CSOSN>101</CSOSN><pCredSN>2.50</pCredSN><vCredICMSSN>0.50</vCredICMSSN></ICMSSN101>"
                                     "</ICMS></imposto></det><det nItem=\"2\">"}})));
}

TEST(NFeCompraLeitura, TextsTheDatabaseCodePageLacksAreMadeFitForIt)
{
    // The databases are WIN1252: an emoji goes (with the blank it leaves doubled), a letter the
    // code page lacks loses its accent, what it has stays; in a CDATA section as in plain text.
    TNFeCompra n;
    QString erro;
    ASSERT_TRUE(n.Le(simplesCom({{"<xProd>VELA DE IGNIÇÃO</xProd>", "<xProd>VELA \xF0\x9F\x94\xA5 DE IGNIÇÃO\xF0\x9F\x9A\x97</xProd>"},
                                 {"<xProd>BOMBA D'ÁGUA</xProd>", "<xProd><![CDATA[BOMBA \xF0\x9F\x92\xA7 D'ÁGUA Ő]]></xProd>"},
                                 {"<xNome>DISTRIBUIDORA GAÚCHA DE AUTOPEÇAS</xNome>", "<xNome>DISTRIBUIDORA GAÚCHA \xE2\x84\xA2 DE AUTOPEÇAS</xNome>"}}),
                     &erro))
        << erro.toStdString();
    EXPECT_EQ(n.itens.at(0).sDescricao, s("VELA DE IGNIÇÃO"));
    EXPECT_EQ(n.itens.at(1).sDescricao, s("BOMBA D'ÁGUA O"));
    EXPECT_EQ(n.sRazaoSocial, s("DISTRIBUIDORA GAÚCHA ™ DE AUTOPEÇAS"));
}

TEST(NFeCompraLeitura, AFileAboveTheLimitIsRefusedUnread)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString grande = pasta.filePath(s("grande.xml"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(50 * 1024 * 1024));
    }
    QByteArray dados = "x";
    QString erro;
    EXPECT_FALSE(TNFeCompra::LeArquivo(grande, dados, erro));
    EXPECT_TRUE(dados.isEmpty());
    EXPECT_EQ(erro, s("O arquivo XML tem 50,0 MB, e o limite para o XML de uma NF-e é 1 MB (a SEFAZ não autoriza uma NF-e "
                      "maior que 500 KB). Verifique se o arquivo escolhido é o XML da NF-e."));

    const QString certo = pasta.filePath(s("certo.xml"));
    {
        QFile f(certo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixtureImportaXml("nfe400_proc_simples.xml"));
    }
    ASSERT_TRUE(TNFeCompra::LeArquivo(certo, dados, erro)) << erro.toStdString();
    EXPECT_EQ(dados, fixtureImportaXml("nfe400_proc_simples.xml"));
}

TEST(ImportaXmlPrecos, StagingEmbedsExpensesAndIpiAndThePercentagesDriveThePrices)
{
    TItemNFeCompra x;
    x.sCodProd = s("p.1");
    x.dQtd = 1;
    x.dValUni = 100;
    x.iValProd = TCentavos::DeCentavos(10000);
    x.iFrete = TCentavos::DeCentavos(500);
    x.iSeguro = TCentavos::DeCentavos(100);
    x.iOutros = TCentavos::DeCentavos(200);
    x.iIcmsSt = TCentavos::DeCentavos(300);
    x.iIpi = TCentavos::DeCentavos(1000);
    x.iDesconto = TCentavos::DeCentavos(400);
    TCfgImpXml cfg;
    cfg.bEmbutir = true;
    cfg.bIpi = true;
    TItemXml it = TImportaXml::Prepara(x, cfg);
    EXPECT_EQ(it.sCodProd, s("P.1"));
    EXPECT_EQ(c(it.iValBrt), 12100);
    EXPECT_EQ(c(it.iValLiq), 11700);
    cfg.bEmbutir = cfg.bIpi = false;
    EXPECT_EQ(c(TImportaXml::Prepara(x, cfg).iValLiq), 9600);

    // Markup 10 %, margin 50 %, discount 5 % on 10,00.
    TItemXml p;
    p.dQtd = 1;
    p.iValLiq = TCentavos::DeCentavos(1000);
    p.dAcrCmp = 10;
    p.dPorLcr = 50;
    p.dDesVrj = 5;
    p.Recalcula();
    EXPECT_EQ(c(p.iValCmp), 1000);
    EXPECT_EQ(c(p.iValCust), 1100);
    EXPECT_EQ(c(p.iValVnd), 1650);
    EXPECT_EQ(c(p.iValVrj), 1568);

    // Three boxes of twelve: 36 stock units, the purchase value the net ÷ 36; a factor that
    // divides: 10 invoice units are 5 stock units.
    TItemXml cx;
    cx.dQtd = 3;
    cx.dQtdConv = 12;
    cx.sFatConv = s("M");
    cx.iValLiq = TCentavos::DeCentavos(7200);
    cx.Recalcula();
    EXPECT_DOUBLE_EQ(cx.dQtdEntr, 36);
    EXPECT_EQ(c(cx.iValCmp), 200);
    cx.dQtd = 10;
    cx.dQtdConv = 2;
    cx.sFatConv = s("D");
    cx.Recalcula();
    EXPECT_DOUBLE_EQ(cx.dQtdEntr, 5);
}

TEST(ImportaXmlPrecos, EntryLineSharesArePerStockUnitAtAnyQuantity)
{
    struct Caso {
        double qtd, unitario;
        qint64 valTot, custoUni, custoTot;
    };
    for (const Caso& k : {Caso{10, 2.5, 2400, 270, 2700}, Caso{0.5, 50, 2400, 5400, 2700}}) {
        SCOPED_TRACE(k.qtd);
        TItemXml it;
        it.dQtd = k.qtd;
        it.dValUni = k.unitario;
        it.iValDes = TCentavos::DeCentavos(100);
        it.iFrete = TCentavos::DeCentavos(300);
        const TLinhaXmlEntrada l = TLinhaXmlEntrada::Calcula(it, true, false);
        EXPECT_EQ(c(l.iValTot), k.valTot);
        EXPECT_EQ(c(l.iCustoUni), k.custoUni);
        EXPECT_EQ(c(l.iCustoTot), k.custoTot);
    }
}

TEST(ImportaXmlPrecos, ProductPricesAfterTheEntry)
{
    // Sale values follow, no percentages: all become the new purchase value, and the second
    // sale value too (never 0).
    TPrecosProdXml p;
    p.iValCmp = p.iValCust = p.iValVnd = TCentavos::DeCentavos(800);
    TImportaXml::TNovosPrecos r;
    ASSERT_TRUE(TImportaXml::NovosPrecos(p, TCentavos::DeCentavos(1000), TCentavos::DeCentavos(1000), false, r));
    EXPECT_EQ(c(r.iValCmp), 1000);
    EXPECT_EQ(c(r.iValCust), 1000);
    EXPECT_EQ(c(r.iValVnd), 1000);
    EXPECT_EQ(c(r.iValVrj), 1000);
    // With a discount the second sale value follows it.
    p.dAcrCmp = 10;
    p.dPorLcr = 50;
    p.dDesVrj = 5;
    ASSERT_TRUE(TImportaXml::NovosPrecos(p, TCentavos::DeCentavos(1100), TCentavos::DeCentavos(1000), false, r));
    EXPECT_EQ(c(r.iValCust), 1100);
    EXPECT_EQ(c(r.iValVnd), 1650);
    EXPECT_EQ(c(r.iValVrj), 1568);
    // Sale value kept: a new purchase equal to the sale value makes cost and sale that value.
    TPrecosProdXml k;
    k.iValCmp = TCentavos::DeCentavos(1000);
    k.iValCust = TCentavos::DeCentavos(1000);
    k.iValVnd = TCentavos::DeCentavos(1500);
    k.iValVrj = TCentavos::DeCentavos(1400);
    ASSERT_TRUE(TImportaXml::NovosPrecos(k, TCentavos::DeCentavos(1600), TCentavos::DeCentavos(1500), true, r));
    EXPECT_EQ(c(r.iValCust), 1500);
    EXPECT_EQ(c(r.iValVnd), 1500);
    EXPECT_EQ(r.dPorLcr, 0);
    EXPECT_EQ(c(r.iValVrj), 1400);
    // Nothing changes when purchase value and cost are already the new ones.
    EXPECT_FALSE(TImportaXml::NovosPrecos(k, TCentavos::DeCentavos(1000), TCentavos::DeCentavos(1000), false, r));

    // Preview with the sale value kept: 30,00 over a new cost of 12,00 shows a margin of 150.
    TItemXml it;
    it.bAtuCmp = true;
    it.bManValVnd = true;
    it.iValCmp = it.iValCust = TCentavos::DeCentavos(1200);
    TPrecosProdXml v;
    v.iValCmp = v.iValCust = TCentavos::DeCentavos(1000);
    v.iValVnd = TCentavos::DeCentavos(3000);
    TImportaXml::PrevisaoApos(it, v);
    EXPECT_EQ(c(it.iValVndApos), 3000);
    EXPECT_DOUBLE_EQ(it.dPorLcrApos, 150);
    // Without "Atualizar valor de compra" the preview is the product's current values.
    it.bAtuCmp = false;
    TImportaXml::PrevisaoApos(it, v);
    EXPECT_EQ(c(it.iValCmpApos), 1000);
}

TEST(ImportaXmlPrecos, CfopOfEntry)
{
    struct Caso {
        const char* cfop;
        bool bloqueia;
        const char* aviso;
    };
    for (const Caso& k : {Caso{"", false, ""}, Caso{"1102", false, ""}, Caso{"5102", true, "CFOP de Entrada inválido!"},
                          Caso{"210", false, "O CFOP de Entrada deve conter 4 caracteres."},
                          Caso{"21A2", false, "O CFOP de Entrada deve conter apenas números."}}) {
        bool b = false;
        EXPECT_EQ(TImportaXml::ConfereCfop(s(k.cfop), true, b), s(k.aviso)) << k.cfop;
        EXPECT_EQ(b, k.bloqueia) << k.cfop;
    }
    EXPECT_EQ(TImportaXml::FormataCep(s("80000-123")), s("80000-123"));
    EXPECT_EQ(TImportaXml::FormataCep(s("01234567")), s("01234-567"));
}

class ImportaXml : public ::testing::Test {
protected:
    TTesteBanco b;

    int conta(const char* sql, const QVariantList& v = {}) { return b.Valor(s(sql), v).toInt(); }
    qint64 centavos(const QString& sql, const QVariantList& v = {}) { return std::llround(b.Valor(sql, v).toDouble() * 100); }
    void fornecedor(int cod, const char* cnpj, const char* nome)
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_CNPJ_FOR, CM_PES_SOA) VALUES (?, ?, ?, 'J')"),
              {cod, s(nome), s(cnpj)});
    }
    void produto(int cod, const char* des, const char* uni)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, CM_ACR_CMP, "
                "CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_CFOP_ENT_PDR) VALUES (?, ?, ?, 'AT', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                "0, 0, 'VENDA', 'S')"),
              {cod, s(des), s(uni)});
    }
    int stockCentesimos(int cod)
    {
        return static_cast<int>(std::llround(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toDouble() * 100));
    }
};

TEST_F(ImportaXml, ANewSupplierAndNewProductsBecomeOneEntryWithTheXmlTotals)
{
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe200_latin1.xml"), &erro)) << erro.toStdString();
    ASSERT_EQ(imp.itens.size(), 2); // the block without quantity is not staged
    EXPECT_EQ(imp.itens.at(1).iNumIteXml, 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_XML"), 2);
    EXPECT_EQ(imp.iCodForSel, -1);
    imp.MarcaNovoFornecedor(true);
    EXPECT_TRUE(imp.ConfereConclusao().isEmpty());
    const int nf = imp.Conclui({});

    const QVariantMap h = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf});
    EXPECT_EQ(h.value(s("CM_NR_NF")).toString(), s("4711"));
    EXPECT_EQ(h.value(s("CM_CHV_NFE")).toString(), s("35100512345678000195550010000047111123456780"));
    EXPECT_EQ(h.value(s("CM_DAT_EMI")).toDate(), QDate(2010, 5, 3));
    EXPECT_EQ(h.value(s("CM_DAT_NF")).toDate(), RelogioFiscal::Hoje(*b.dm)); // the day it came in, the shop's
    EXPECT_EQ(h.value(s("CM_STA_TUS")).toString(), s("EM ABERTO"));
    EXPECT_EQ(h.value(s("CM_TEM_NFE")).toString(), s("S"));
    EXPECT_EQ(std::llround(h.value(s("CM_VAL_NF")).toDouble() * 100), 5200);
    EXPECT_EQ(std::llround(h.value(s("CM_TOT_PROD")).toDouble() * 100), 5000);
    EXPECT_EQ(std::llround(h.value(s("CM_DES_PSA")).toDouble() * 100), 300);
    EXPECT_EQ(std::llround(h.value(s("CM_DES_CNT")).toDouble() * 100), 100);
    // The Latin-1 file is kept as it came, byte for byte.
    const QByteArray latin1 = fixtureImportaXml("nfe200_latin1.xml");
    ASSERT_TRUE(latin1.contains("\xC7")); // its "Ç" is one byte
    EXPECT_EQ(b.Valor(s("SELECT CM_XML FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}).toByteArray(), latin1);

    const QVariantMap f = b.Linha(s("SELECT * FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {h.value(s("CM_COD_FOR"))});
    EXPECT_EQ(f.value(s("CM_RAZ_SOC")).toString(), s("PEÇAS & FILTROS SÃO JOSÉ LTDA"));
    EXPECT_EQ(f.value(s("CM_CEP_FOR")).toString(), s("01234-567"));
    EXPECT_EQ(f.value(s("CM_PES_SOA")).toString(), s("J"));
    EXPECT_EQ(f.value(s("CM_COD_PAIS")).toString(), s("01058"));

    // Two products, registered with their supplier codes, and in stock.
    ASSERT_EQ(imp.novosProdutos.size(), 2);
    const int filtro = imp.novosProdutos.at(0);
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {filtro}).toString(),
              s("FILTRO DE ÓLEO & AR"));
    EXPECT_EQ(stockCentesimos(filtro), 1000);
    EXPECT_EQ(stockCentesimos(imp.novosProdutos.at(1)), 50);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD WHERE CM_COD_PROD = 'ABC.123' AND CM_COD_EST = ?", {filtro}), 1);
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITE_NF WHERE CM_COD_EST = ?"), {filtro});
    EXPECT_EQ(std::llround(l.value(s("CM_VAL_TOT")).toDouble() * 100), 2400);
    EXPECT_EQ(std::llround(l.value(s("CM_CUSTO_UNI")).toDouble() * 100), 270);
    EXPECT_EQ(std::llround(l.value(s("CM_CUSTO_TOT")).toDouble() * 100), 2700);
    EXPECT_EQ(l.value(s("CM_CST")).toInt(), 0);
    EXPECT_EQ(l.value(s("CM_NUM_ITE_XML")).toInt(), 1);

    // A second reading of the same invoice is found by its key, and the supplier by its CNPJ;
    // the item codes now match the supplier's codes.
    TImportaXml outra(*b.dm);
    ASSERT_TRUE(outra.Le(fixtureImportaXml("nfe200_latin1.xml"), &erro));
    EXPECT_FALSE(outra.RecusaChaveImportada().isEmpty());
    EXPECT_EQ(outra.iCodForSel, h.value(s("CM_COD_FOR")).toInt());
    EXPECT_FALSE(outra.itens.at(0).bCadNovo);
    EXPECT_EQ(outra.itens.at(0).iCodEst, filtro);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_XML"), 2);
}

// A new product takes from the file what the goods are: the supplier's CEST and their origin.
TEST_F(ImportaXml, ANewProductTakesTheCestAndTheOriginOfTheFile)
{
    QByteArray x = fixtureImportaXml("nfe_compra_400.xml");
    const qsizetype i = x.indexOf("<NCM>87083090</NCM>");
    ASSERT_GE(i, 0);
    x.insert(i + qstrlen("<NCM>87083090</NCM>"), "<CEST>0107500</CEST>");
    x.replace("<orig>0</orig><CST>10</CST>", "<orig>2</orig><CST>10</CST>");
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(x, &erro)) << erro.toStdString();
    imp.MarcaNovoFornecedor(true);
    ASSERT_TRUE(imp.ConfereConclusao().isEmpty());
    imp.Conclui({});
    ASSERT_GE(imp.novosProdutos.size(), 2);
    const QVariantMap p = b.Linha(s("SELECT CM_CEST, CM_ORI_GEM FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {imp.novosProdutos.at(0)});
    EXPECT_EQ(p.value(s("CM_CEST")).toString(), s("0107500"));
    EXPECT_EQ(p.value(s("CM_ORI_GEM")).toString(), s("2"));
    const QVariantMap q = b.Linha(s("SELECT CM_CEST, CM_ORI_GEM FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {imp.novosProdutos.at(1)});
    EXPECT_TRUE(q.value(s("CM_CEST")).toString().trimmed().isEmpty());
    EXPECT_EQ(q.value(s("CM_ORI_GEM")).toString(), s("0"));
}

// At the month's turn the entry is the shop's day, the fiscal clock's: at 22:30 of 31 January in
// São Paulo, on a computer (and a server) whose own zone already reads 1 February, the invoice
// enters on 31 January, in January's books.
TEST_F(ImportaXml, AtTheMonthsTurnTheEntryTakesTheShopsDay)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 31, 22, 30)))
        return;
    TFusoDoProcesso fuso("UTC");
    ASSERT_EQ(b.dm->DataServidor(), QDate(2027, 2, 1));
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe200_latin1.xml"), &erro)) << erro.toStdString();
    EXPECT_EQ(imp.dEntrada, QDate(2027, 1, 31));
    imp.MarcaNovoFornecedor(true);
    const int nf = imp.Conclui({});
    ASSERT_GT(nf, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}).toDate(), QDate(2027, 1, 31));
    EXPECT_EQ(b.Valor(s("SELECT MIN(CM_DAT_ENT) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}).toDate(), QDate(2027, 1, 31));
}

// The entry's PIS and COFINS are its credit: a supplier's note of the last day of the
// contributions gives it (0,45 and 2,05), the same note dated from their extinction none.
TEST_F(ImportaXml, APurchaseFromThePisAndCofinsExtinctionGivesNoCredit)
{
    const struct {
        const char* dia;
        qint64 pis, cofins;
    } casos[] = {{"2026-12-31", 45, 205}, {"2027-01-01", 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia);
        b.Sql(s("DELETE FROM TAB_ITE_XML"));
        b.Sql(s("DELETE FROM TAB_ITE_NF"));
        b.Sql(s("DELETE FROM TAB_CAD_NF"));
        const QByteArray xml = fixtureImportaXml("nfe200_latin1.xml").replace("<dEmi>2010-05-03", QByteArray("<dEmi>") + c.dia);
        TImportaXml imp(*b.dm);
        QString erro;
        ASSERT_TRUE(imp.Le(xml, &erro)) << erro.toStdString();
        imp.MarcaNovoFornecedor(true);
        const int nf = imp.Conclui({});
        ASSERT_GT(nf, 0);
        EXPECT_EQ(centavos(s("SELECT CM_TOT_PIS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}), c.pis);
        EXPECT_EQ(centavos(s("SELECT CM_TOT_COFINS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}), c.cofins);
    }
}

TEST_F(ImportaXml, APersonSenderIsRegisteredAsAPersonAndPickingASupplierClearsNew)
{
    fornecedor(7, "00000000000000", "OUTRO");
    TImportaXml imp(*b.dm);
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe310_proc_cpf.xml"), nullptr));
    imp.MarcaNovoFornecedor(true);
    imp.SelecionaFornecedor(7);
    EXPECT_FALSE(imp.bNovoFornecedor);
    imp.MarcaNovoFornecedor(true);
    EXPECT_EQ(imp.iCodForSel, -1);
    const int nf = imp.Conclui({});
    const int codFor = b.Valor(s("SELECT CM_COD_FOR FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}).toInt();
    EXPECT_NE(codFor, 7);
    EXPECT_EQ(b.Valor(s("SELECT CM_PES_SOA FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {codFor}).toString(), s("F"));
    EXPECT_EQ(b.Valor(s("SELECT CM_CNPJ_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {codFor}).toString(), s("12345678909"));
    EXPECT_EQ(centavos(s("SELECT CM_TOT_ICMS_ST FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}), 3600);
    // A UTF-8 file is kept byte for byte.
    EXPECT_EQ(b.Valor(s("SELECT CM_XML FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}).toByteArray(),
              fixtureImportaXml("nfe310_proc_cpf.xml"));
    EXPECT_EQ(centavos(s("SELECT CM_TOT_IPI FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}), 1500);
}

TEST_F(ImportaXml, RepeatedCodesEnterTheChosenItemsProduct)
{
    fornecedor(3, "11222333000181", "DISTRIBUIDORA");
    TImportaXml imp(*b.dm);
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe400_proc_simples.xml"), nullptr));
    EXPECT_EQ(imp.iCodForSel, 3);
    ASSERT_EQ(imp.CodigosRepetidos(), QStringList{s("VEL-01")});
    const QList<int> velas = imp.ItensDoCodigo(s("VEL-01"));
    ASSERT_EQ(velas.size(), 2);
    const int nf = imp.Conclui({{s("VEL-01"), velas.at(1)}});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?", {nf}), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_COD_EST <= 0", {nf}), 0);
    ASSERT_EQ(imp.novosProdutos.size(), 2);
    const int vela = b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = 1"), {nf}).toInt();
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {vela}).toString(),
              s("VELA DE IGNIÇÃO (BRINDE LOTE 2)"));
    EXPECT_EQ(stockCentesimos(vela), 800);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD WHERE CM_COD_EST = 0"), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_CSOSN FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = 1"), {nf}).toInt(), 101);
}

TEST_F(ImportaXml, ARefusedFileWritesNothing)
{
    TImportaXml imp(*b.dm);
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe310_proc_cpf.xml"), nullptr));
    const int antes = conta("SELECT MAX(CM_COD_ITE_XML) FROM TAB_ITE_XML");
    for (const char* arquivo : {"ruim_truncado.xml", "ruim_nfse.xml", "ruim_evento.xml", "ruim_digito.xml",
                                "ruim_sem_vuncom.xml"}) {
        QString erro;
        EXPECT_FALSE(imp.Le(fixtureImportaXml(arquivo), &erro)) << arquivo;
        EXPECT_FALSE(erro.isEmpty()) << arquivo;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_XML"), 1);
    EXPECT_EQ(conta("SELECT MAX(CM_COD_ITE_XML) FROM TAB_ITE_XML"), antes);
}

TEST_F(ImportaXml, AFailingLastWriteLeavesNoSupplierEntryProductOrStock)
{
    produto(50, "VELA VELHA", "PC");
    fornecedor(3, "99999999000199", "OUTRO");
    b.Sql(s("CREATE EXCEPTION E_TESTE_IMPORTA 'recusado'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_IMPORTA FOR TAB_ITE_NF BEFORE INSERT AS BEGIN "
            "IF (NEW.CM_NUM_ITE_XML = 3) THEN EXCEPTION E_TESTE_IMPORTA; END"));
    TImportaXml imp(*b.dm);
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe400_proc_simples.xml"), nullptr));
    imp.MarcaNovoFornecedor(true);
    const int fornecedores = conta("SELECT COUNT(*) FROM TAB_CAD_FOR");
    const int produtos = conta("SELECT COUNT(*) FROM TAB_CAD_PROD");
    EXPECT_THROW(imp.Conclui({}), TErroBanco);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_FOR"), fornecedores);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_PROD"), produtos);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_NF"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_XML WHERE CM_CAD_NOVO = 'S'"), 3);
    EXPECT_TRUE(imp.itens.at(0).bCadNovo);
}

TEST_F(ImportaXml, SupplierCodesMatchOnceTheSupplierIsChosenWithTheUnitConversion)
{
    produto(60, "OLEO 5W30", "LT");
    fornecedor(9, "00000000000000", "JOAO");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 60, 9, 'OL-5W30')"));
    b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) "
            "VALUES (1, 60, 'CX', 'M', 12)"));
    TImportaXml imp(*b.dm);
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe310_proc_cpf.xml"), nullptr));
    EXPECT_TRUE(imp.itens.at(0).bCadNovo);
    imp.SelecionaFornecedor(9);
    imp.Reconcilia();
    ASSERT_FALSE(imp.itens.at(0).bCadNovo);
    EXPECT_EQ(imp.itens.at(0).iCodEst, 60);
    EXPECT_DOUBLE_EQ(imp.itens.at(0).dQtdEntr, 36);
    EXPECT_EQ(imp.itens.at(0).sUniDadEntr, s("LT"));
    // Embedded insurance and other expenses with the ICMS ST: 300 + 1 + 2 + 36 over 36 litres.
    EXPECT_EQ(c(imp.itens.at(0).iValCmp), 942);
    const int nf = imp.Conclui({});
    EXPECT_EQ(stockCentesimos(60), 3600);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = 60")), 942);
    EXPECT_EQ(b.Valor(s("SELECT CM_UNI_DAD_ENTR FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}).toString(), s("LT"));
}

// The invoice's unit finds the product's own conversion however the supplier wrote it; a unit the
// product has no conversion for enters as many as the file's taxable quantity when the taxable unit
// (LT here) is the product's stock unit.
TEST_F(ImportaXml, TheInvoicesUnitFindsTheProductsConversionInAnyCase)
{
    produto(60, "OLEO 5W30", "LT");
    fornecedor(9, "00000000000000", "JOAO");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 60, 9, 'OL-5W30')"));
    b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) "
            "VALUES (1, 60, 'CX', 'M', 12)"));
    struct Caso {
        const char* uCom;
        double estoque;
    };
    const Caso casos[] = {{"CX", 36}, {"cx", 36}, {"Cx", 36}, {"PC", 36}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.uCom);
        QByteArray xml = fixtureImportaXml("nfe310_proc_cpf.xml");
        xml.replace("<uCom>CX</uCom>", QByteArray("<uCom>") + k.uCom + "</uCom>");
        TImportaXml imp(*b.dm);
        ASSERT_TRUE(imp.Le(xml, nullptr));
        imp.SelecionaFornecedor(9);
        imp.Reconcilia();
        ASSERT_EQ(imp.itens.at(0).iCodEst, 60);
        EXPECT_DOUBLE_EQ(imp.itens.at(0).dQtdEntr, k.estoque);
        EXPECT_EQ(imp.itens.at(0).sUniDadEntr, s("LT"));
    }
}

// A box of 12 the file sells as 2 CX and taxes as 24 UN enters a product kept in units as 24 UN
// at the line's value over 24, when the product has no conversion of its own for CX; the product's
// own conversion still comes first, and a taxable unit that is not the stock unit converts nothing.
TEST_F(ImportaXml, TheFilesTaxableQuantityEntersWhenItsUnitIsTheStockUnit)
{
    fornecedor(9, "00000000000000", "JOAO");
    struct Caso {
        const char* nome;
        const char* qCom;
        const char* uTrib;
        const char* qTrib;
        const char* conversao; // the product's own for CX ("M 10"), or none
        qint64 milesimos;      // stock entered
        qint64 compra;         // purchase value per stock unit, in cents
    };
    // The line's value with its embedded insurance, other expenses and ICMS ST: 300 + 1 + 2 + 36.
    const Caso casos[] = {
        {"2 CX taxed as 24 UN", "2.0000", "UN", "24.0000", nullptr, 24000, 1413},
        {"the unit in small letters", "2.0000", "un", "24.0000", nullptr, 24000, 1413},
        {"3 CX taxed as 10 UN", "3.0000", "UN", "10.0000", nullptr, 10000, 3390},
        {"the product's own conversion first", "2.0000", "UN", "24.0000", "M 10", 20000, 1695},
        {"a taxable unit that is not the stock's", "2.0000", "KG", "24.0000", nullptr, 2000, 16950},
        {"no factor to the hundredth gives it", "7.0000", "UN", "3.0000", nullptr, 7000, 4843},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(s("DELETE FROM TAB_ITE_NF"));
        b.Sql(s("DELETE FROM TAB_CAD_NF"));
        b.Sql(s("DELETE FROM TAB_PROD_CONV"));
        b.Sql(s("DELETE FROM TAB_FOR_NEC_PROD"));
        b.Sql(s("DELETE FROM TAB_CAD_PROD"));
        produto(70, "VELA DE IGNICAO", "UN");
        b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 70, 9, 'OL-5W30')"));
        if (k.conversao)
            b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) "
                    "VALUES (1, 70, 'CX', ?, ?)"),
                  {s(k.conversao).left(1), s(k.conversao).mid(2).toDouble()});
        QByteArray xml = fixtureImportaXml("nfe310_proc_cpf.xml");
        const QByteArray antes = "<qCom>3.0000</qCom><vUnCom>100.0000000000</vUnCom><vProd>300.00</vProd><cEANTrib/>"
                                 "<uTrib>LT</uTrib><qTrib>36.0000</qTrib>";
        ASSERT_TRUE(xml.contains(antes));
        const double vUnCom = 300.0 / s(k.qCom).toDouble();
        xml.replace(antes, QByteArray("<qCom>") + k.qCom + "</qCom><vUnCom>" + QByteArray::number(vUnCom, 'f', 10) +
                               "</vUnCom><vProd>300.00</vProd><cEANTrib/><uTrib>" + k.uTrib + "</uTrib><qTrib>" + k.qTrib +
                               "</qTrib>");
        TImportaXml imp(*b.dm);
        ASSERT_TRUE(imp.Le(xml, nullptr));
        imp.SelecionaFornecedor(9);
        imp.Reconcilia();
        ASSERT_EQ(imp.itens.at(0).iCodEst, 70);
        EXPECT_EQ(std::llround(imp.itens.at(0).dQtdEntr * 1000), k.milesimos);
        EXPECT_EQ(c(imp.itens.at(0).iValCmp), k.compra);
        const int nf = imp.Conclui({});
        EXPECT_EQ(std::llround(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 70")).toDouble() * 1000),
                  k.milesimos);
        EXPECT_EQ(std::llround(b.Valor(s("SELECT CM_QTD_PEC FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}).toDouble() * 1000),
                  k.milesimos);
        EXPECT_EQ(centavos(s("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = 70")), k.compra);
        EXPECT_EQ(b.Valor(s("SELECT CM_UNI_DAD_ENTR FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}).toString(), s("UN"));
    }
}

TEST_F(ImportaXml, TwoStationsReadingAtOnceKeepTheirOwnItems)
{
    const std::vector<std::string> erros = EstacoesJuntas(2, [](TDMPrincipal& dm, int i) {
        dm.sNomePC = QStringLiteral("ESTACAO%1").arg(i);
        TImportaXml imp(dm);
        QString erro;
        if (!imp.Le(fixtureImportaXml(i == 0 ? "nfe200_latin1.xml" : "nfe400_proc_simples.xml"), &erro))
            throw std::runtime_error(erro.toStdString());
    });
    EXPECT_EQ(erros, std::vector<std::string>({"", ""}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_XML WHERE CM_ESTACAO = 'ESTACAO0'"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_XML WHERE CM_ESTACAO = 'ESTACAO1'"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_XML WHERE CM_ESTACAO = 'ESTACAO1' AND CM_COD_PROD = 'VEL-01'"), 2);
}

// Two stations conclude the same invoice at once, each having read it before the other wrote:
// one entry with its key, its new products and their stock once; the other station is refused
// with the entry it would repeat, and nothing of it stays.
TEST_F(ImportaXml, TwoStationsConcludingOneInvoiceAtOnceMakeOneEntry)
{
    fornecedor(3, "12345678000195", "PECAS E FILTROS");
    const std::vector<std::string> erros = EstacoesJuntas(2, [](TDMPrincipal& dm, int i) {
        dm.sNomePC = QStringLiteral("ESTACAO%1").arg(i);
        TImportaXml imp(dm);
        QString erro;
        if (!imp.Le(fixtureImportaXml("nfe200_latin1.xml"), &erro))
            throw std::runtime_error(erro.toStdString());
        imp.SelecionaFornecedor(3);
        try {
            imp.Conclui({});
        } catch (const TErroBanco& e) {
            throw std::runtime_error(e.Mensagem().toStdString());
        }
    });
    ASSERT_EQ(erros.size(), 2u);
    const bool primeiraGravou = erros[0].empty();
    const std::string& recusa = erros[primeiraGravou ? 1 : 0];
    EXPECT_TRUE(erros[primeiraGravou ? 0 : 1].empty());
    EXPECT_EQ(QString::fromStdString(recusa).left(38), s("Essa NF-e já foi importada: é a ENTRAD")) << recusa;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_NF WHERE CM_CHV_NFE = '35100512345678000195550010000047111123456780'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_DES_PROD = 'FILTRO DE ÓLEO & AR'"), 1);
    EXPECT_EQ(centavos(s("SELECT SUM(CM_QTD_EST) FROM TAB_CAD_PROD")), 1050);
}

// A fractional purchase enters the stock to the thousandth, as the invoice gives it: 2,125 in the
// staged item, the entry line, the product's counters and its stock at the date, never 2,13; a
// new product registered with the entry likewise.
TEST_F(ImportaXml, AFractionalQuantityEntersTheStockToTheThousandth)
{
    QByteArray xml = fixtureImportaXml("nfe310_proc_cpf.xml");
    ASSERT_TRUE(xml.contains("<qCom>3.0000</qCom>"));
    xml.replace("<qCom>3.0000</qCom>", "<qCom>2.1250</qCom>");
    const auto milesimos = [&](const char* sql, const QVariantList& v = {}) {
        return std::llround(b.Valor(s(sql), v).toDouble() * 1000);
    };
    for (const bool bNovo : {false, true}) {
        SCOPED_TRACE(bNovo ? "new product" : "registered product");
        b.Sql(s("DELETE FROM TAB_ITE_NF"));
        b.Sql(s("DELETE FROM TAB_CAD_NF"));
        b.Sql(s("DELETE FROM TAB_FOR_NEC_PROD"));
        b.Sql(s("DELETE FROM TAB_CAD_PROD"));
        b.Sql(s("DELETE FROM TAB_CAD_FOR"));
        fornecedor(9, "12345678909", "JOAO");
        if (!bNovo) {
            produto(60, "OLEO 5W30", "LT");
            b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) "
                    "VALUES (1, 60, 9, 'OL-5W30')"));
        }
        TImportaXml imp(*b.dm);
        ASSERT_TRUE(imp.Le(xml, nullptr));
        imp.SelecionaFornecedor(9);
        imp.Reconcilia();
        EXPECT_EQ(milesimos("SELECT CM_QTD FROM TAB_ITE_XML"), 2125);
        const int nf = imp.Conclui({});
        const int cod = b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}).toInt();
        EXPECT_EQ(bNovo, cod != 60);
        EXPECT_EQ(milesimos("SELECT CM_QTD_PEC FROM TAB_ITE_NF WHERE CM_COD_NF = ?", {nf}), 2125);
        for (const char* coluna : {"CM_ENT_EST", "CM_QTD_EST", "CM_QTD_DSP"})
            EXPECT_EQ(milesimos(QStringLiteral("SELECT %1 FROM TAB_CAD_PROD WHERE CM_COD_EST = ?").arg(QLatin1String(coluna))
                                    .toUtf8().constData(), {cod}),
                      2125)
                << coluna;
        EXPECT_EQ(milesimos("SELECT QTDE FROM POSICAOESTOQUE(?, CURRENT_DATE)", {cod}), 2125);
    }
}

TEST_F(ImportaXml, ANewSaleValueAfterTheImportSetsTheMarginOfItemAndProduct)
{
    produto(60, "OLEO 5W30", "LT");
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_CUST = 40, CM_DES_VRJ = 10 WHERE CM_COD_EST = 60"));
    fornecedor(9, "00000000000000", "JOAO");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 60, 9, 'OL-5W30')"));
    TImportaXml imp(*b.dm);
    ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe310_proc_cpf.xml"), nullptr));
    imp.SelecionaFornecedor(9);
    imp.Reconcilia();
    imp.itens[0].bAtuCmp = false; // the product keeps its cost of 40,00
    imp.NovoValorVenda(imp.itens[0], TCentavos::DeCentavos(5000));
    const QVariantMap p = b.Linha(s("SELECT CM_VAL_VND, CM_POR_LCR, CM_VAL_VRJ FROM TAB_CAD_PROD WHERE CM_COD_EST = 60"));
    EXPECT_EQ(std::llround(p.value(s("CM_VAL_VND")).toDouble() * 100), 5000);
    EXPECT_DOUBLE_EQ(p.value(s("CM_POR_LCR")).toDouble(), 25);
    EXPECT_EQ(std::llround(p.value(s("CM_VAL_VRJ")).toDouble() * 100), 4500);
    EXPECT_EQ(c(imp.itens[0].iValVnd), 5000);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_VND FROM TAB_ITE_XML WHERE CM_COD_ITE_XML = ?"), {imp.itens[0].iCodIteXml}), 5000);
}

TEST_F(ImportaXml, APrefixedInvoiceEntersEveryItemAndItsStock)
{
    fornecedor(3, "11222333000181", "DISTRIBUIDORA");
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(comPrefixo(simplesCom({{"<det nItem=\"2\">", "<det\r\n\tnItem=\"2\">"}})), &erro)) << erro.toStdString();
    ASSERT_EQ(imp.itens.size(), 3);
    const int nf = imp.Conclui({{s("VEL-01"), imp.ItensDoCodigo(s("VEL-01")).at(0)}});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?", {nf}), 3);
    EXPECT_EQ(centavos(s("SELECT SUM(CM_VAL_TOT) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}), 14000);
    const int bomba = b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = 2"), {nf}).toInt();
    EXPECT_EQ(stockCentesimos(bomba), 100);
}

TEST_F(ImportaXml, ItemsThatDoNotAddUpToTheProductsTotalAreNotEntered)
{
    // The pump's block has no quantity: it is not staged, and the two left are 40,00 of 140,00.
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(simplesCom({{"<qCom>1.0000</qCom>", "<qCom>0.0000</qCom>"}}), &erro)) << erro.toStdString();
    ASSERT_EQ(imp.itens.size(), 2);
    imp.MarcaNovoFornecedor(true);
    const QString esperado = s("Os itens do XML somam R$ 40,00 em produtos (vProd), mas o total dos produtos da NF-e é R$ 140,00: "
                               "uma diferença de R$ 100,00. Nada foi gravado.");
    EXPECT_EQ(imp.ConfereConclusao(), esperado);
    const int produtos = conta("SELECT COUNT(*) FROM TAB_CAD_PROD");
    try {
        imp.Conclui({{s("VEL-01"), imp.ItensDoCodigo(s("VEL-01")).at(0)}});
        ADD_FAILURE() << "the entry was written";
    } catch (const TErroBanco& e) {
        EXPECT_EQ(e.Mensagem(), esperado);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_NF"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_FOR"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_PROD"), produtos);
}

TEST_F(ImportaXml, TheSupplierIsFoundByTheDigitsOfItsNumber)
{
    const struct {
        const char* arquivo;
        const char* cadastrado;
        bool achado;
    } casos[] = {
        {"nfe400_proc_simples.xml", "11.222.333/0001-81", true},  {"nfe400_proc_simples.xml", "11222333000181", true},
        {"nfe400_proc_simples.xml", " 11 222 333 0001 81", true}, {"nfe400_proc_simples.xml", "11.222.333/0001-810", false},
        {"nfe400_proc_simples.xml", "11.222.333/0001-82", false}, {"nfe310_proc_cpf.xml", "123.456.789-09", true},
        // An alphanumeric CNPJ is found by its digits and letters, as typed in any case; a supplier
        // whose digits alone are the same (123450135) is another one.
        {"nfe400_proc_cnpj_alfanumerico.xml", "12ABC34501DE35", true},
        {"nfe400_proc_cnpj_alfanumerico.xml", "12.abc.345/01de-35", true},
        {"nfe400_proc_cnpj_alfanumerico.xml", "123.450.135", false},
        {"nfe400_proc_cnpj_alfanumerico.xml", "12.ABC.345/01DF-35", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cadastrado);
        b.Sql(s("DELETE FROM TAB_CAD_FOR"));
        fornecedor(4, "00.000.000/0000-00", "OUTRO");
        fornecedor(8, k.cadastrado, "O FORNECEDOR");
        TImportaXml imp(*b.dm);
        ASSERT_TRUE(imp.Le(fixtureImportaXml(k.arquivo), nullptr));
        EXPECT_EQ(imp.iCodForSel, k.achado ? 8 : -1);
    }
}

// A supplier's NF-e of either form of CNPJ goes in whole: the new supplier keeps the CNPJ as the
// invoice carries it, the entry its key (letters in the CNPJ's places, the check digit over them),
// and a second reading finds both.
TEST_F(ImportaXml, AnInvoiceOfANumericOrAnAlphanumericCnpjIsImportedAndFoundAgain)
{
    const struct {
        const char* arquivo;
        const char* cnpj;
        const char* chave;
    } casos[] = {
        {"nfe400_proc_simples.xml", "11222333000181", "43241111222333000181550010001234561102030402"},
        // 432411 12ABC34501DE35 55001000123456110203040 with weights 2 to 9 from the right: the sum
        // 778, 778 mod 11 = 8, check digit 3.
        {"nfe400_proc_cnpj_alfanumerico.xml", "12ABC34501DE35", "43241112ABC34501DE35550010001234561102030403"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.arquivo);
        TImportaXml imp(*b.dm);
        QString erro;
        ASSERT_TRUE(imp.Le(fixtureImportaXml(k.arquivo), &erro)) << erro.toStdString();
        EXPECT_EQ(imp.nfe.sChave, s(k.chave));
        EXPECT_EQ(imp.nfe.sCnpjCpf, s(k.cnpj));
        EXPECT_FALSE(imp.nfe.bCpf);
        EXPECT_EQ(imp.iCodForSel, -1);
        imp.MarcaNovoFornecedor(true);
        ASSERT_TRUE(imp.ConfereConclusao().isEmpty()) << imp.ConfereConclusao().toStdString();
        const int nf = imp.Conclui({});
        ASSERT_GT(nf, 0);
        const QVariantMap h = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf});
        EXPECT_EQ(h.value(s("CM_CHV_NFE")).toString(), s(k.chave));
        EXPECT_EQ(h.value(s("CM_NR_NF")).toString(), s("123456"));
        const int fornecedor = h.value(s("CM_COD_FOR")).toInt();
        const QVariantMap f = b.Linha(s("SELECT * FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {fornecedor});
        EXPECT_EQ(f.value(s("CM_CNPJ_FOR")).toString(), s(k.cnpj));
        EXPECT_EQ(f.value(s("CM_PES_SOA")).toString(), s("J"));
        EXPECT_GT(conta("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?", {nf}), 0);

        TImportaXml outra(*b.dm);
        ASSERT_TRUE(outra.Le(fixtureImportaXml(k.arquivo), &erro)) << erro.toStdString();
        EXPECT_FALSE(outra.RecusaChaveImportada().isEmpty());
        EXPECT_EQ(outra.iCodForSel, fornecedor);
    }
}

namespace {
// An invoice of the supplier 11.222.333/0001-81 whose item i (from 1) has the code codigos[i-1],
// the quantity i and the unit price 10,00, nothing else.
// The start of an invoice of number nNF of the supplier 11.222.333/0001-81, up to its items.
QString inicioNotaDistribuidora(int nNF)
{
    QString chave = s("4324111122233300018155001") + s("%1").arg(nNF, 9, 10, QLatin1Char('0')) + s("1") + s("10203040");
    int dv = 0;
    EXPECT_TRUE(zvAuxiliar::CalcularDigitoChave(dv, chave));
    chave += QString::number(dv);
    return s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
             "<NFe><infNFe versao=\"4.00\" Id=\"NFe%1\"><ide><mod>55</mod><serie>1</serie><nNF>%2</nNF>"
             "<dhEmi>2024-11-20T08:00:00-03:00</dhEmi><tpAmb>1</tpAmb><finNFe>1</finNFe></ide><emit><CNPJ>11222333000181"
             "</CNPJ><xNome>DISTRIBUIDORA</xNome><enderEmit><xLgr>RUA</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>4314902"
             "</cMun><xMun>PORTO ALEGRE</xMun><UF>RS</UF><CEP>90000000</CEP></enderEmit><IE>1</IE></emit>")
        .arg(chave)
        .arg(nNF);
}

QByteArray muitosItens(const QStringList& codigos)
{
    QString x = inicioNotaDistribuidora(987);
    int soma = 0;
    for (int i = 1; i <= codigos.size(); ++i) {
        x += s("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PECA %1</xProd><NCM>87089990</NCM>"
               "<CFOP>5405</CFOP><uCom>UN</uCom><qCom>%1.0000</qCom><vUnCom>10.0000000000</vUnCom><vProd>%3.00</vProd></prod>"
               "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS></imposto></det>")
                 .arg(i)
                 .arg(codigos.at(i - 1))
                 .arg(10 * i);
        soma += 10 * i;
    }
    x += s("<total><ICMSTot><vProd>%1.00</vProd><vNF>%1.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
           "</infNFe></NFe></nfeProc>")
             .arg(soma);
    return x.toUtf8();
}

// 53 items, lines enough for a full block of them and rows after the last one, among them: a code
// the supplier already sells a product by (3 and 20), a code linked by hand to a product with no
// supplier code (5, 9 and 30, its prices kept), and a new product's code repeated (12, 16, 17 and
// 33, the first one speaking): each later item of a code must find the supplier-code row an
// earlier one wrote.
QStringList codigosEmBlocos()
{
    QStringList c;
    for (int i = 1; i <= 53; ++i)
        c << s("U%1").arg(i);
    for (int i : {3, 20})
        c[i - 1] = s("OL-5W30");
    for (int i : {5, 9, 30})
        c[i - 1] = s("LIG-70");
    for (int i : {12, 16, 17, 33})
        c[i - 1] = s("REP-1");
    return c;
}
} // namespace

TEST_F(ImportaXml, ManyLinesEnterEachItemItsStockAndOneSupplierCodeAProduct)
{
    produto(60, "OLEO 5W30", "LT");
    produto(70, "CABO DE VELA", "JG");
    fornecedor(3, "11222333000181", "DISTRIBUIDORA");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 60, 3, 'OL-5W30')"));
    const QStringList codigos = codigosEmBlocos();
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(muitosItens(codigos), &erro)) << erro.toStdString();
    ASSERT_EQ(imp.iCodForSel, 3);
    ASSERT_EQ(imp.itens.size(), 53);
    for (TItemXml& it : imp.itens)
        if (it.sCodProd == s("LIG-70")) {
            imp.Vincula(it, 70);
            it.bAtuCmp = false;
            imp.Posta(it);
        }
    const int nf = imp.Conclui({});

    // The product each item entered.
    QList<int> produtoDo(54, 0);
    for (const TItemXml& it : std::as_const(imp.itens))
        produtoDo[it.iNumIteXml] = it.iCodEst;
    EXPECT_EQ(produtoDo[3], 60);
    EXPECT_EQ(produtoDo[20], 60);
    for (int i : {5, 9, 30})
        EXPECT_EQ(produtoDo[i], 70);
    const int repetido = produtoDo[12];
    for (int i : {16, 17, 33})
        EXPECT_EQ(produtoDo[i], repetido);
    EXPECT_EQ(imp.novosProdutos.size(), 53 - 2 - 3 - 3); // the unique codes and the repeated one
    EXPECT_FALSE(imp.novosProdutos.contains(60));

    // Every line, in the items' order, as the single insert of each wrote it.
    QSqlQuery l = Sql::Consulta(b.dm->DBAUTO(),
                                s("SELECT CM_NUM_ITE_XML, CM_COD_EST, CM_QTD_PEC, CM_VAL_TOT, CM_CUSTO_UNI, CM_CUSTO_TOT, CM_DES_ITE, "
                                  "CM_DAT_ENT, CM_FOR_NEC, CM_NCM, CM_CST, CM_UNI_DAD, CM_UNI_DAD_ENTR, CM_VAL_UNI, CM_QTD_ENTR, "
                                  "CM_FAT_CONV, CM_QTD_CONV, CM_COD_NF FROM TAB_ITE_NF ORDER BY CM_COD_ITE"));
    int i = 0;
    while (l.next()) {
        ++i;
        SCOPED_TRACE(i);
        EXPECT_EQ(l.value(0).toInt(), i);
        EXPECT_EQ(l.value(1).toInt(), produtoDo.value(i));
        EXPECT_EQ(std::llround(l.value(2).toDouble() * 100), 100 * i);
        EXPECT_EQ(std::llround(l.value(3).toDouble() * 100), 1000 * i);
        EXPECT_EQ(std::llround(l.value(4).toDouble() * 100), 1000);
        EXPECT_EQ(std::llround(l.value(5).toDouble() * 100), 1000 * i);
        const QString des = produtoDo.value(i) == 60 ? s("OLEO 5W30")
                            : produtoDo.value(i) == 70 ? s("CABO DE VELA")
                            : produtoDo.value(i) == repetido ? s("PECA 12")
                                                             : s("PECA %1").arg(i);
        EXPECT_EQ(l.value(6).toString(), des);
        EXPECT_EQ(l.value(7).toDate(), RelogioFiscal::Hoje(*b.dm)); // the entry's date, the shop's day it came in
        EXPECT_EQ(l.value(8).toString(), s("DISTRIBUIDORA"));
        EXPECT_EQ(l.value(9).toString(), s("87089990"));
        EXPECT_EQ(l.value(10).toInt(), 0);
        EXPECT_EQ(l.value(11).toString(), s("UN"));
        EXPECT_EQ(l.value(12).toString(), produtoDo.value(i) == 60 ? s("LT") : produtoDo.value(i) == 70 ? s("JG") : s("UN"));
        EXPECT_EQ(std::llround(l.value(13).toDouble() * 10000), 100000);
        EXPECT_EQ(std::llround(l.value(14).toDouble() * 100), 100 * i);
        EXPECT_EQ(l.value(15).toString(), s("M"));
        EXPECT_EQ(std::llround(l.value(16).toDouble() * 100), 100);
        EXPECT_EQ(l.value(17).toInt(), nf);
    }
    EXPECT_EQ(i, 53);

    // Each product's stock is its lines' quantities.
    EXPECT_EQ(stockCentesimos(60), 100 * (3 + 20));
    EXPECT_EQ(stockCentesimos(70), 100 * (5 + 9 + 30));
    EXPECT_EQ(stockCentesimos(repetido), 100 * (12 + 16 + 17 + 33));
    for (int k = 1; k <= 53; ++k)
        if (codigos.at(k - 1).startsWith(QLatin1Char('U')))
            EXPECT_EQ(stockCentesimos(produtoDo[k]), 100 * k) << k;

    // One supplier-code row a product, the new ones keyed in the order of their first items; the
    // row that was there updated by the last item of its code.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD"), 1 + 1 + imp.novosProdutos.size());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM (SELECT CM_COD_EST FROM TAB_FOR_NEC_PROD GROUP BY CM_COD_EST HAVING COUNT(*) > 1)"), 0);
    QStringList primeiros;
    for (const QString& c : codigos)
        if (c != s("OL-5W30") && !primeiros.contains(c))
            primeiros << c;
    QStringList gravados;
    QSqlQuery f = Sql::Consulta(b.dm->DBAUTO(), s("SELECT CM_COD_PROD, CM_COD_EST, CM_COD_FOR, CM_ULT_CMP, CM_ULT_VALOR FROM "
                                                  "TAB_FOR_NEC_PROD WHERE CM_COD_FOR_PROD > 1 ORDER BY CM_COD_FOR_PROD"));
    while (f.next()) {
        gravados << f.value(0).toString();
        SCOPED_TRACE(gravados.last().toStdString());
        EXPECT_EQ(f.value(1).toInt(), produtoDo.value(codigos.indexOf(gravados.last()) + 1));
        EXPECT_EQ(f.value(2).toInt(), 3);
        EXPECT_EQ(f.value(3).toDate(), RelogioFiscal::Hoje(*b.dm));
        EXPECT_EQ(std::llround(f.value(4).toDouble() * 100), 1000);
    }
    EXPECT_EQ(gravados, primeiros);
    const QVariantMap oleo = b.Linha(s("SELECT CM_COD_PROD, CM_ULT_CMP, CM_ULT_VALOR FROM TAB_FOR_NEC_PROD WHERE CM_COD_FOR_PROD = 1"));
    EXPECT_EQ(oleo.value(s("CM_COD_PROD")).toString(), s("OL-5W30"));
    EXPECT_EQ(oleo.value(s("CM_ULT_CMP")).toDate(), RelogioFiscal::Hoje(*b.dm));
    EXPECT_EQ(std::llround(oleo.value(s("CM_ULT_VALOR")).toDouble() * 100), 1000);
    // The speaking item's prices, after its line; the product linked by hand keeps its own.
    EXPECT_EQ(centavos(s("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = 60")), 1000);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = 70")), 0);
}

// A new product is registered with the stock its lines bring, and its lines leave it alone: every
// counter holds each line once, whether the lines went in blocks, one by one after the last
// block, or one by one after the engine refused their block once; the product's lines taken out
// later take their quantities out, and a line added later moves the stock as any line does.
TEST_F(ImportaXml, NewProductsCountEachOfTheirLinesOnceWhicheverWayTheLinesWereWritten)
{
    // Far from the keys the runs take.
    produto(5060, "OLEO 5W30", "LT");
    produto(5070, "CABO DE VELA", "JG");
    fornecedor(3, "11222333000181", "DISTRIBUIDORA");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 5060, 3, 'OL-5W30')"));
    b.Sql(s("CREATE EXCEPTION E_TESTE_UMA_VEZ 'bloco recusado'"));
    const auto contadores = [&](int cod) {
        const QVariantMap p = b.Linha(s("SELECT CM_ENT_EST, CM_QTD_EST, CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod});
        return QList<qint64>{std::llround(p.value(s("CM_ENT_EST")).toDouble() * 100),
                             std::llround(p.value(s("CM_QTD_EST")).toDouble() * 100),
                             std::llround(p.value(s("CM_QTD_DSP")).toDouble() * 100)};
    };
    const auto tres = [](qint64 v) { return QList<qint64>{v, v, v}; };
    for (const bool bRecusaUmaVez : {false, true}) {
        SCOPED_TRACE(bRecusaUmaVez ? "block refused once" : "blocks as they come");
        b.Sql(s("DELETE FROM TAB_ITE_NF"));
        b.Sql(s("DELETE FROM TAB_CAD_NF"));
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_ENT_EST = 0, CM_QTD_EST = 0, CM_QTD_DSP = 0"));
        if (bRecusaUmaVez)
            // The line of item 25 (of the block of items 16 to 31) refused at its first insert only: the block
            // is undone and its lines are written one by one (the session's mark outlives the
            // undoing).
            b.Sql(s("CREATE TRIGGER T_TESTE_UMA_VEZ FOR TAB_ITE_NF BEFORE INSERT AS BEGIN "
                    "IF (NEW.CM_NUM_ITE_XML = 25 AND RDB$GET_CONTEXT('USER_SESSION', 'T_TESTE_UMA_VEZ') IS NULL) THEN BEGIN "
                    "RDB$SET_CONTEXT('USER_SESSION', 'T_TESTE_UMA_VEZ', 'recusou'); EXCEPTION E_TESTE_UMA_VEZ; END END"));
        // The second round's new codes are new again.
        QStringList codigos = codigosEmBlocos();
        if (bRecusaUmaVez)
            for (QString& c : codigos)
                if (c.startsWith(QLatin1Char('U')) || c == s("REP-1"))
                    c += s("-B");
        TImportaXml imp(*b.dm);
        QString erro;
        ASSERT_TRUE(imp.Le(muitosItens(codigos), &erro)) << erro.toStdString();
        for (TItemXml& it : imp.itens)
            if (it.sCodProd == s("LIG-70")) {
                imp.Vincula(it, 5070);
                imp.Posta(it);
            }
        const int nf = imp.Conclui({});
        if (bRecusaUmaVez) {
            b.Sql(s("DROP TRIGGER T_TESTE_UMA_VEZ"));
            EXPECT_EQ(b.Valor(s("SELECT RDB$GET_CONTEXT('USER_SESSION', 'T_TESTE_UMA_VEZ') FROM RDB$DATABASE")).toString(),
                      s("recusou"));
        }
        QList<int> produtoDo(54, 0);
        for (const TItemXml& it : std::as_const(imp.itens))
            produtoDo[it.iNumIteXml] = it.iCodEst;
        const int repetido = produtoDo[12];
        ASSERT_TRUE(imp.novosProdutos.contains(repetido));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?", {nf}), 53);
        EXPECT_EQ(contadores(5060), tres(100 * (3 + 20)));
        EXPECT_EQ(contadores(5070), tres(100 * (5 + 9 + 30)));
        EXPECT_EQ(contadores(repetido), tres(100 * (12 + 16 + 17 + 33)));
        for (int k = 1; k <= 53; ++k)
            if (codigos.at(k - 1).startsWith(QLatin1Char('U')))
                EXPECT_EQ(contadores(produtoDo[k]), tres(100 * k)) << k;

        // Later: a line of the repeated code's product added by hand, then two of its lines taken out.
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC) VALUES (900000, ?, ?, 2.5)"), {nf, repetido});
        EXPECT_EQ(contadores(repetido), tres(100 * (12 + 16 + 17 + 33) + 250));
        b.Sql(s("DELETE FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML IN (12, 33)"), {nf});
        EXPECT_EQ(contadores(repetido), tres(100 * (16 + 17) + 250));
        b.Sql(s("DELETE FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = 1"), {nf});
        EXPECT_EQ(contadores(produtoDo[1]), tres(0));
    }
}

TEST_F(ImportaXml, ALineRefusedAnywhereAmongManyLeavesNothingAndSaysTheEnginesReason)
{
    // Far from the keys the runs take: a refused run's keys are not given back.
    produto(5000, "OLEO 5W30", "LT");
    fornecedor(3, "11222333000181", "DISTRIBUIDORA");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 5000, 3, 'OL-5W30')"));
    b.Sql(s("CREATE EXCEPTION E_TESTE_LINHAS 'linha recusada'"));
    const int produtos = conta("SELECT COUNT(*) FROM TAB_CAD_PROD");
    // Inside a block of lines, in the rows after the last block, a supplier code's row, and a new
    // product's row.
    const char* const gatilhos[] = {
        "CREATE TRIGGER T_TESTE_LINHAS FOR TAB_ITE_NF BEFORE INSERT AS BEGIN "
        "IF (NEW.CM_NUM_ITE_XML = 40) THEN EXCEPTION E_TESTE_LINHAS; END",
        "CREATE TRIGGER T_TESTE_LINHAS FOR TAB_ITE_NF BEFORE INSERT AS BEGIN "
        "IF (NEW.CM_NUM_ITE_XML = 52) THEN EXCEPTION E_TESTE_LINHAS; END",
        "CREATE TRIGGER T_TESTE_LINHAS FOR TAB_FOR_NEC_PROD BEFORE INSERT AS BEGIN "
        "IF (NEW.CM_COD_PROD = 'U44') THEN EXCEPTION E_TESTE_LINHAS; END",
        // A new product inside a block of them, and one of those after the last block.
        "CREATE TRIGGER T_TESTE_LINHAS FOR TAB_CAD_PROD BEFORE INSERT AS BEGIN "
        "IF (NEW.CM_DES_PROD = 'PECA 25') THEN EXCEPTION E_TESTE_LINHAS; END",
        "CREATE TRIGGER T_TESTE_LINHAS FOR TAB_CAD_PROD BEFORE INSERT AS BEGIN "
        "IF (NEW.CM_DES_PROD = 'PECA 52') THEN EXCEPTION E_TESTE_LINHAS; END",
    };
    for (const char* gatilho : gatilhos) {
        SCOPED_TRACE(gatilho);
        b.Sql(s(gatilho));
        TImportaXml imp(*b.dm);
        ASSERT_TRUE(imp.Le(muitosItens(codigosEmBlocos()), nullptr));
        try {
            imp.Conclui({});
            ADD_FAILURE() << "the entry was written";
        } catch (const TErroBanco& e) {
            EXPECT_TRUE(e.Mensagem().contains(s("linha recusada"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_NF"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_PROD"), produtos);
        EXPECT_EQ(stockCentesimos(5000), 0);
        EXPECT_TRUE(imp.itens.at(0).bCadNovo);
        b.Sql(s("DROP TRIGGER T_TESTE_LINHAS"));
    }
}

// A registered product's sale value is kept unless the user asks for it to follow the invoice,
// and the entry is dated the day it came in (the invoice's emission kept as its emission), so
// the entries list of this month shows it.
TEST_F(ImportaXml, TheSaleValueIsKeptAndTheEntryIsListedInTheMonthItCameIn)
{
    // Kept by the can, not in the file's taxable litres: each of the invoice's 3 enters as one.
    produto(60, "OLEO 5W30", "UN");
    fornecedor(9, "00000000000000", "JOAO");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 60, 9, 'OL-5W30')"));
    const QDate hoje = RelogioFiscal::Hoje(*b.dm);
    struct Caso {
        const char* caso;
        bool bReprecifica; // the user unticks "Manter valor de venda" on the item
        qint64 venda, margem100;
    };
    // The product bought at 20,00 with a margin of 400 % sells at 100,00; the invoice brings
    // 300,00 + 39,00 of expenses for 3 units: 113,00 a unit.
    const Caso casos[] = {
        {"kept", false, 10000, std::llround((10000.0 * 100 / 11300 - 100) * 100)},
        {"repriced by the user", true, 56500, 40000},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        // An invoice enters once: the case before's entry goes, as the user would delete it.
        b.Sql(s("DELETE FROM TAB_ITE_NF"));
        b.Sql(s("DELETE FROM TAB_CAD_NF"));
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = 20, CM_VAL_CUST = 20, CM_POR_LCR = 400, CM_VAL_VND = 100 "
                "WHERE CM_COD_EST = 60"));
        TImportaXml imp(*b.dm);
        EXPECT_TRUE(imp.cfg.bManValVnd);
        EXPECT_FALSE(imp.cfg.bUsaEmi);
        ASSERT_TRUE(imp.Le(fixtureImportaXml("nfe310_proc_cpf.xml"), nullptr));
        EXPECT_EQ(imp.dEntrada, hoje);
        imp.SelecionaFornecedor(9);
        imp.Reconcilia();
        ASSERT_EQ(imp.itens.at(0).iCodEst, 60);
        EXPECT_TRUE(imp.itens.at(0).bManValVnd);
        if (k.bReprecifica) {
            imp.itens[0].bManValVnd = false;
            imp.Posta(imp.itens[0]);
        }
        EXPECT_EQ(c(imp.itens.at(0).iValVndApos), k.venda);
        const int nf = imp.Conclui({});
        const QVariantMap p = b.Linha(s("SELECT CM_VAL_CMP, CM_VAL_VND, CM_POR_LCR FROM TAB_CAD_PROD WHERE CM_COD_EST = 60"));
        EXPECT_EQ(std::llround(p.value(s("CM_VAL_CMP")).toDouble() * 100), 11300);
        EXPECT_EQ(std::llround(p.value(s("CM_VAL_VND")).toDouble() * 100), k.venda);
        EXPECT_EQ(std::llround(p.value(s("CM_POR_LCR")).toDouble() * 100), k.margem100);

        const QVariantMap h = b.Linha(s("SELECT CM_DAT_NF, CM_DAT_EMI FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf});
        EXPECT_EQ(h.value(s("CM_DAT_NF")).toDate(), hoje);
        EXPECT_EQ(h.value(s("CM_DAT_EMI")).toDate(), QDate(2016, 3, 15));
        TNovoEntradaProd lista(*b.dm);
        lista.Filtro.De = QDate(hoje.year(), hoje.month(), 1);
        lista.Filtro.Ate = lista.Filtro.De.addMonths(1).addDays(-1);
        QSqlQuery q = lista.Lista();
        QList<int> listadas;
        while (q.next())
            listadas << q.value(0).toInt();
        EXPECT_TRUE(listadas.contains(nf));
    }
}

namespace {
// The same value as the column keeps it: a null only as a null, numbers to the fourth decimal,
// anything else as its text.
bool mesmoValorImportaXml(const QVariant& a, const QVariant& e)
{
    if (a.isNull() || e.isNull())
        return a.isNull() && e.isNull();
    const auto numero = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
        }
    };
    if (numero(a) && numero(e))
        return std::llround(a.toDouble() * 10000) == std::llround(e.toDouble() * 10000);
    return a.toString() == e.toString();
}

// Every column of the row is the expected one's (the same columns on both).
void confereColunasImportaXml(const QVariantMap& linha, const QVariantMap& esperada)
{
    EXPECT_EQ(linha.keys(), esperada.keys());
    for (auto it = esperada.cbegin(); it != esperada.cend(); ++it)
        EXPECT_TRUE(mesmoValorImportaXml(linha.value(it.key()), it.value()))
            << it.key().toStdString() << ": " << linha.value(it.key()).toString().toStdString()
            << (linha.value(it.key()).isNull() ? " null" : "") << " (expected "
            << it.value().toString().toStdString() << (it.value().isNull() ? " null" : "") << ")";
}

// An invoice of the supplier 11.222.333/0001-81: item i (from 1) of the code codigos[i-1], the
// quantity q(i) = i % 4 + 1, the unit price 10,00 + i cents, and freight of 1,00 on every third
// item; the cents of its products value and of its freight in vProd and frete.
struct TItemColunas {
    int qtd = 0;
    qint64 vProd = 0, frete = 0;
};
QByteArray notaColunasImportaXml(const QStringList& codigos, QList<TItemColunas>& itens)
{
    QString x = inicioNotaDistribuidora(988);
    qint64 soma = 0, fretes = 0;
    itens.clear();
    const auto reais = [](qint64 c) { return s("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')); };
    for (int i = 1; i <= codigos.size(); ++i) {
        TItemColunas it;
        it.qtd = i % 4 + 1;
        it.vProd = it.qtd * (1000 + i);
        it.frete = i % 3 == 0 ? 100 : 0;
        itens << it;
        x += s("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>Peca %1</xProd><NCM>87089990</NCM>"
               "<CFOP>5405</CFOP><uCom>UN</uCom><qCom>%3.0000</qCom><vUnCom>%4</vUnCom><vProd>%5</vProd>%6</prod>"
               "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS></imposto></det>")
                 .arg(i)
                 .arg(codigos.at(i - 1))
                 .arg(it.qtd)
                 .arg(reais(1000 + i))
                 .arg(reais(it.vProd))
                 .arg(it.frete > 0 ? s("<vFrete>%1</vFrete>").arg(reais(it.frete)) : QString());
        soma += it.vProd;
        fretes += it.frete;
    }
    x += s("<total><ICMSTot><vProd>%1</vProd><vFrete>%2</vFrete><vNF>%3</vNF></ICMSTot></total><transp><modFrete>0</modFrete>"
           "</transp></infNFe></NFe></nfeProc>")
             .arg(reais(soma), reais(fretes), reais(soma + fretes));
    return x.toUtf8();
}
} // namespace

// The rows the writing of an entry of new products leaves, column for column: each product as the
// register saves a new one (every column it does not set as a product saved there by hand has
// it), its prices those of the item, its stock the line's quantity; its supplier code, its entry
// line and its staged row; and an existing product's prices and supplier code updated. Enough
// items for several blocks of the lines and of the staged rows, and rows after the last block.
TEST_F(ImportaXml, TheRowsOfNewProductsTheirCodesLinesAndPricesAreWrittenColumnForColumn)
{
    produto(5000, "OLEO 5W30", "LT");
    fornecedor(3, "11222333000181", "DISTRIBUIDORA");
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 5000, 3, 'OL-5W30')"));
    // A product saved by hand through the register: the columns a new product has by its rules.
    int manual = 0;
    {
        TCadProd cad(*b.dm);
        ASSERT_TRUE(cad.Insere(s("VENDA")));
        ASSERT_TRUE(cad.DefineCampo(s("CM_DES_PROD"), s("MANUAL")));
        ASSERT_TRUE(cad.DefineCampo(s("CM_UNI_DAD"), s("UN")));
        ASSERT_TRUE(cad.Salva());
        manual = cad.Codigo();
    }
    ASSERT_GT(manual, 0);
    const QVariantMap padrao = b.Linha(s("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {manual});

    QStringList codigos;
    for (int i = 1; i <= 70; ++i)
        codigos << s("N%1").arg(i);
    codigos[40] = s("OL-5W30"); // item 41 is product 5000's
    QList<TItemColunas> itens;
    TImportaXml imp(*b.dm);
    imp.bIniciaFila = false; // the suffixes stay queued: their rows are the queue's
    QString erro;
    ASSERT_TRUE(imp.Le(notaColunasImportaXml(codigos, itens), &erro)) << erro.toStdString();
    ASSERT_EQ(imp.iCodForSel, 3);
    ASSERT_EQ(imp.itens.size(), 70);
    const QList<QVariantMap> encenadas = Sql::Linhas(b.dm->DBAUTO(), s("SELECT * FROM TAB_ITE_XML ORDER BY CM_NUM_ITE_XML"));
    const int nf = imp.Conclui({});
    const QDate hoje = RelogioFiscal::Hoje(*b.dm);

    QList<int> produtoDo(71, 0);
    for (const TItemXml& it : std::as_const(imp.itens))
        produtoDo[it.iNumIteXml] = it.iCodEst;
    ASSERT_EQ(imp.novosProdutos.size(), 69);
    ASSERT_EQ(produtoDo[41], 5000);
    const auto compraDo = [&](int i) {
        // The net value a stock unit, the freight in it, rounded half up to the cent.
        const TItemColunas& it = itens.at(i - 1);
        return (2 * (it.vProd + it.frete) + it.qtd) / (2 * it.qtd) / 100.0;
    };

    for (int i = 1; i <= 70; ++i) {
        SCOPED_TRACE(i);
        const int cod = produtoDo[i];
        const double compra = compraDo(i);
        const TItemColunas& it = itens.at(i - 1);
        QVariantMap p = b.Linha(s("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod});
        if (i == 41) {
            // The existing product: its prices follow the invoice's purchase value, the sale value
            // with them (it had none), and the stock the line's quantity.
            EXPECT_EQ(p.value(s("CM_DES_PROD")).toString(), s("OLEO 5W30"));
            EXPECT_EQ(p.value(s("CM_NCM")).toString(), s("87089990")); // it had none
            EXPECT_EQ(std::llround(p.value(s("CM_VAL_CMP")).toDouble() * 100), std::llround(compra * 100));
            EXPECT_EQ(std::llround(p.value(s("CM_VAL_CUST")).toDouble() * 100), std::llround(compra * 100));
            EXPECT_EQ(std::llround(p.value(s("CM_VAL_VND")).toDouble() * 100), std::llround(compra * 100));
            EXPECT_EQ(std::llround(p.value(s("CM_QTD_EST")).toDouble() * 100), 100 * it.qtd);
        } else {
            QVariantMap e = padrao;
            e[s("CM_COD_EST")] = cod;
            e[s("CM_DES_PROD")] = s("PECA %1").arg(i);
            for (const char* c : {"CM_VAL_CMP", "CM_VAL_CUST", "CM_VAL_VND", "CM_VAL_VRJ"})
                e[s(c)] = compra;
            for (const char* c : {"CM_ACR_CMP", "CM_POR_LCR", "CM_DES_VRJ"})
                e[s(c)] = 0.0;
            for (const char* c : {"CM_QTD_EST", "CM_ENT_EST", "CM_QTD_DSP"})
                e[s(c)] = static_cast<double>(it.qtd);
            e[s("CM_NCM")] = s("87089990");
            e[s("CM_CST")] = 0;
            e[s("CM_ORI_GEM")] = s("0"); // the goods' origin, as the file says
            e[s("CM_COD_ALQ")] = -1;
            e[s("CM_TRI_BUT")] = s("II");
            e[s("CM_SRZ_ECF")] = s("N");
            e[s("CM_IPPT")] = s("T");
            confereColunasImportaXml(p, e);
        }

        // The entry line, every column.
        const QList<QVariantMap> ls = Sql::Linhas(b.dm->DBAUTO(), s("SELECT * FROM TAB_ITE_NF WHERE CM_NUM_ITE_XML = ?"), {i});
        ASSERT_EQ(ls.size(), 1);
        QVariantMap l = ls.at(0);
        QVariantMap el;
        for (auto c = l.cbegin(); c != l.cend(); ++c)
            el.insert(c.key(), QVariant());
        const double custo = (it.vProd + (2 * it.frete + it.qtd) / (2 * it.qtd) * it.qtd) / 100.0 / it.qtd;
        el[s("CM_COD_ITE")] = l.value(s("CM_COD_ITE"));
        el[s("CM_COD_NF")] = nf;
        el[s("CM_COD_PEC")] = QVariant(); // no product has a manufacturer's code
        el[s("CM_COD_EST")] = cod;
        el[s("CM_QTD_PEC")] = static_cast<double>(it.qtd);
        el[s("CM_DES_ITE")] = i == 41 ? s("OLEO 5W30") : s("PECA %1").arg(i);
        el[s("CM_VAL_UNI")] = (1000 + i) / 100.0;
        el[s("CM_VAL_TOT")] = it.vProd / 100.0;
        el[s("CM_DAT_ENT")] = hoje;
        el[s("CM_FOR_NEC")] = s("DISTRIBUIDORA");
        el[s("CM_NCM")] = s("87089990");
        el[s("CM_CST")] = 0;
        for (const char* c : {"CM_TOT_DESC", "CM_TOT_OUTROS", "CM_TOT_ICMS_ST", "CM_TOT_SEGURO", "CM_TOT_IPI"})
            el[s(c)] = 0.0;
        el[s("CM_TOT_FRETE")] = it.frete / 100.0;
        el[s("CM_CUSTO_UNI")] = std::llround(custo * 100) / 100.0;
        el[s("CM_CUSTO_TOT")] = std::llround(custo * 100) * it.qtd / 100.0;
        el[s("CM_QTD_ENTR")] = static_cast<double>(it.qtd);
        el[s("CM_UNI_DAD")] = s("UN");
        el[s("CM_UNI_DAD_ENTR")] = i == 41 ? s("LT") : s("UN");
        el[s("CM_FAT_CONV")] = s("M");
        el[s("CM_QTD_CONV")] = 1.0;
        el[s("CM_NUM_ITE_XML")] = i;
        confereColunasImportaXml(l, el);

        // The supplier-code row, every column: a new product's inserted, the existing one updated.
        const QList<QVariantMap> fs = Sql::Linhas(b.dm->DBAUTO(), s("SELECT * FROM TAB_FOR_NEC_PROD WHERE CM_COD_EST = ?"), {cod});
        ASSERT_EQ(fs.size(), 1);
        QVariantMap ef;
        for (auto c = fs.at(0).cbegin(); c != fs.at(0).cend(); ++c)
            ef.insert(c.key(), QVariant());
        ef[s("CM_COD_FOR_PROD")] = fs.at(0).value(s("CM_COD_FOR_PROD"));
        ef[s("CM_COD_EST")] = cod;
        ef[s("CM_COD_FOR")] = 3;
        ef[s("CM_COD_PROD")] = codigos.at(i - 1);
        ef[s("CM_ULT_CMP")] = hoje;
        ef[s("CM_ULT_VALOR")] = compra;
        confereColunasImportaXml(fs.at(0), ef);
        if (i == 41)
            EXPECT_EQ(fs.at(0).value(s("CM_COD_FOR_PROD")).toInt(), 1);

        // The staged row: the product it entered and its "new" mark, nothing else changed.
        QVariantMap ee = encenadas.at(i - 1);
        ee[s("CM_COD_EST")] = cod;
        ee[s("CM_CAD_NOVO")] = s("N");
        confereColunasImportaXml(Sql::Linhas(b.dm->DBAUTO(), s("SELECT * FROM TAB_ITE_XML WHERE CM_NUM_ITE_XML = ?"), {i}).value(0), ee);
    }
    // The new supplier codes keyed in the items' order; each new product waits once in the finder's
    // queue, and is in the quick search by its description.
    QList<int> chaves;
    QSqlQuery f = Sql::Consulta(b.dm->DBAUTO(), s("SELECT CM_COD_EST FROM TAB_FOR_NEC_PROD WHERE CM_COD_FOR_PROD > 1 "
                                                  "ORDER BY CM_COD_FOR_PROD"));
    while (f.next())
        chaves << f.value(0).toInt();
    EXPECT_EQ(chaves, imp.novosProdutos);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_PROD"), 2 + 69);
    for (int cod : std::as_const(imp.novosProdutos)) {
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_PROD_SUF_FILA WHERE CM_COD_EST = ?", {cod}), 1) << cod;
        EXPECT_EQ(b.Valor(s("SELECT CM_TXT FROM TAB_PROD_PESQ WHERE CM_COD_EST = ?"), {cod}).toString(),
                  b.Valor(s("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toString()
                      + QString(4, QChar(1)))
            << cod;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_NF"), 70);
}

// A supplier's note with the reform's groups: the entry keeps its IBS, CBS and total with them
// (a regular-regime shop's credit) beside the XML kept whole; a note without them keeps zeros.
TEST_F(ImportaXml, TheReformsTotalsOfTheSuppliersNoteAreKeptWithTheEntry)
{
    QByteArray x = fixtureImportaXml("nfe400_proc_simples.xml");
    const qsizetype fim = x.indexOf("</ICMSTot>");
    ASSERT_GT(fim, 0);
    const QByteArray vNF = x.mid(x.indexOf("<vNF>", x.lastIndexOf("<ICMSTot>")) + 5).split('<').first();
    x.insert(fim + 10, "<IBSCBSTot><vBCIBSCBS>100.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib>"
                       "<vIBSUF>0.05</vIBSUF></gIBSUF><gIBSMun><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSMun>0.05"
                       "</vIBSMun></gIBSMun><vIBS>0.10</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00"
                       "</vCredPresCondSus></gIBS><gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>8.80</vCBS>"
                       "<vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gCBS></IBSCBSTot><vNFTot>"
                       + QByteArray::number(vNF.toDouble() + 8.90, 'f', 2) + "</vNFTot>");
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(x, &erro)) << erro.toStdString();
    imp.MarcaNovoFornecedor(true);
    const int nf = imp.Conclui({});
    EXPECT_EQ(centavos(s("SELECT CM_TOT_IBS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}), 10);
    EXPECT_EQ(centavos(s("SELECT CM_TOT_CBS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}), 880);
    EXPECT_EQ(centavos(s("SELECT CM_TOT_NF_TOT - CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}), 890);
    EXPECT_EQ(b.Valor(s("SELECT CM_XML FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf}).toByteArray(), x);

    TImportaXml sem(*b.dm);
    ASSERT_TRUE(sem.Le(fixtureImportaXml("nfe310_proc_cpf.xml"), nullptr));
    sem.MarcaNovoFornecedor(true);
    const int nf2 = sem.Conclui({});
    EXPECT_EQ(centavos(s("SELECT CM_TOT_IBS + CM_TOT_CBS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf2}), 0);
}
