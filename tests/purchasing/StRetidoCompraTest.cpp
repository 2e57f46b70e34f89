// The ST a product's goods bore before, from the purchase to the sale: a supplier's NF-e imported
// as an entry (its own ST retained on the item, or the ST retained before it when it was itself
// substituted), then a line of that product on an NF-e to a contributor taking CST 60 or CSOSN
// 500: the line gets the four values of the purchase in proportion to its quantity, and keeps them
// through its saves.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/GeraNFCe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "purchasing/ImportaXml.h"
#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeVenda.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The Simples fixture, whose item 2 (one water pump, 100,00) bears the ST its supplier retained:
// base 100, 18 % with a poverty fund of 2 %, 8,00, no own ICMS (a Simples supplier). grupo, when
// given, replaces that item's ICMS group.
QByteArray notaStRetidoCompra(const QByteArray& grupo = {})
{
    QFile f(s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/nfe400_proc_simples.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray x = f.readAll();
    if (grupo.isEmpty())
        return x;
    const qsizetype de = x.indexOf("<ICMSSN201>");
    const QByteArray fim = "</ICMSSN201>";
    const qsizetype ate = x.indexOf(fim, de);
    EXPECT_TRUE(de >= 0 && ate > de);
    return x.replace(de, ate + fim.size() - de, grupo);
}

} // namespace

TEST(StRetidoCompra, ALineOfGoodsWhoseSTWasPaidBeforeTakesWhatThePurchaseSays)
{
    const struct {
        const char* nome;
        QByteArray nota;
        const char* sCodigo;
        double dBase, dAliquota, dSubstituto, dRetido; // for the line's 3 units
    } casos[] = {
        // The ST retained on the purchase: its base, its rate with the fund, the supplier's own
        // ICMS (none) and its amount.
        {"o fornecedor reteve a ST (CST 60)", notaStRetidoCompra(), "60", 300.0, 20.0, 0.0, 24.0},
        // A supplier itself substituted passes on what was retained before it.
        {"o fornecedor era substituído (CSOSN 500)",
         notaStRetidoCompra("<ICMS60><orig>1</orig><CST>60</CST><vBCSTRet>120.00</vBCSTRet><pST>18.00</pST>"
                            "<vICMSSubstituto>10.00</vICMSSubstituto><vICMSSTRet>11.60</vICMSSTRet></ICMS60>"),
         "500", 360.0, 18.0, 30.0, 34.8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        TImportaXml imp(*b.dm);
        QString erro;
        ASSERT_TRUE(imp.Le(c.nota, &erro)) << erro.toStdString();
        imp.MarcaNovoFornecedor(true);
        const int nf = imp.Conclui({});
        ASSERT_GT(nf, 0);
        const int iCodEst =
            b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = 2"), {nf}).toInt();
        ASSERT_GT(iCodEst, 0);

        const FixturaNFe::TBaseNFe base = FixturaNFe::Base(*b.dm);
        if (QString::fromLatin1(c.sCodigo) == s("500"))
            b.Sql(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = 1"));
        TPrepNFe prep(*b.dm);
        prep.CarregaEmpresa();
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), base.iCodCliSP);
        cab.Define(s("CM_DES_TINO"), 1);
        ASSERT_TRUE(prep.GravaCabecalho());
        EXPECT_EQ(cab.Inteiro(s("CM_CONSU_FINAL")), 0); // a contributor buying for resale
        prep.bPermiteInsert = true;
        TRegistroNFe& l = prep.NovoProduto();
        l.Define(s("CM_COD_EST"), iCodEst);
        l.Define(s("CM_COD_PROD"), s("BOMBA.9"));
        l.Define(s("CM_DES_PROD"), s("BOMBA D'ÁGUA"));
        l.Define(s("CM_QTD_VND"), 3);
        l.DefineNumero(s("CM_VAL_UNI"), 150);
        l.Define(s("CM_REG_TRI"), QString::fromLatin1(c.sCodigo) == s("500") ? s("S") : s("N"));
        if (QString::fromLatin1(c.sCodigo) == s("500"))
            l.Define(s("CM_CSOSN"), 500);
        else
            l.Define(s("CM_CST"), s("60"));
        prep.ICMS().CarregaSituTrib(l, s(c.sCodigo));
        l.Define(s("CM_CALC_AUTO"), s("S"));
        prep.GravaProduto(l);
        // A second save (the clerk's next edit) keeps them.
        prep.GravaProduto(l);
        const QVariantMap g = b.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {l.Chave()});
        EXPECT_DOUBLE_EQ(g.value(s("CM_BC_ICMS_ST_RET_ANT")).toDouble(), c.dBase);
        EXPECT_DOUBLE_EQ(g.value(s("CM_ALQ_ICMS_ST_RET_ANT")).toDouble(), c.dAliquota);
        EXPECT_DOUBLE_EQ(g.value(s("CM_VAL_ICMS_SUBSTITUTO")).toDouble(), c.dSubstituto);
        EXPECT_DOUBLE_EQ(g.value(s("CM_TOT_ICMS_ST_RET_ANT")).toDouble(), c.dRetido);

        // One unit instead of three: the retained values follow the goods, the rate stays.
        l.Define(s("CM_QTD_VND"), 1);
        prep.GravaProduto(l);
        const QVariantMap um = b.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {l.Chave()});
        EXPECT_DOUBLE_EQ(um.value(s("CM_BC_ICMS_ST_RET_ANT")).toDouble(), c.dBase / 3);
        EXPECT_DOUBLE_EQ(um.value(s("CM_ALQ_ICMS_ST_RET_ANT")).toDouble(), c.dAliquota);
        EXPECT_DOUBLE_EQ(um.value(s("CM_VAL_ICMS_SUBSTITUTO")).toDouble(), c.dSubstituto / 3);
        EXPECT_DOUBLE_EQ(um.value(s("CM_TOT_ICMS_ST_RET_ANT")).toDouble(), c.dRetido / 3);
    }
}

// The NFC-e of a sale of those goods (CSOSN 500, the NFC-e's default of a Simples shop) takes
// the same four values from the purchase as the NF-e does.
TEST(StRetidoCompra, TheNFCeOfTheSaleTakesThemAsTheNFeDoes)
{
    TTesteBanco b;
    FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeSimples);
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(notaStRetidoCompra(), &erro)) << erro.toStdString();
    imp.MarcaNovoFornecedor(true);
    const int nf = imp.Conclui({});
    ASSERT_GT(nf, 0);
    const int iCodEst = b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = 2"), {nf}).toInt();
    ASSERT_GT(iCodEst, 0);
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_ICMS_NFCE_PDR = 'S' WHERE CM_COD_EST = ?"), {iCodEst});
    FixturaNFeVenda::Venda(*b.dm, 7, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 71, 7, iCodEst, s("BOMBA.9"), 3, 0, 150);
    FixturaNFeVenda::FechaVenda(*b.dm, 7, 0);
    FixturaFaturaNFCe::Fatura(*b.dm, 70, FixturaNFe::kClienteOrdem);
    FixturaFaturaNFCe::ItemFatura(*b.dm, 70, 70, false, 7);
    FixturaFaturaNFCe::Pagamento(*b.dm, 700, 70, s("DIN"), 450, 0);
    TPrepNFe prep(*b.dm);
    b.msg.respostas = {true, true};
    ASSERT_TRUE(GeraLoteNFCe(prep, s("VND:7;"), true, false, FixturaNFe::kClienteOrdem, 70)) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    const QVariantMap g = b.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? AND CM_COD_EST = ?"),
                                  {prep.Documento().CodDanfe(), iCodEst});
    EXPECT_EQ(g.value(s("CM_CST")).toString().trimmed(), s("500"));
    EXPECT_DOUBLE_EQ(g.value(s("CM_BC_ICMS_ST_RET_ANT")).toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(g.value(s("CM_ALQ_ICMS_ST_RET_ANT")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(g.value(s("CM_VAL_ICMS_SUBSTITUTO")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(g.value(s("CM_TOT_ICMS_ST_RET_ANT")).toDouble(), 24.0);
}
