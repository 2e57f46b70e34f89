// The NF-e made from a counter sale: each sale line a product line (its quantity less what was
// cancelled, a missing product a line without one), the header the customer's alone, the
// general discount spread to the cent, a failure that leaves nothing, and the lines of several
// sales merged into one document.
#include "fiscal/nfe/preparacao/GeraNFeVenda.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeVenda.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class GeraNFeVendaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    TPrepNFe prep{*b.dm};
    void SetUp() override { FixturaNFe::BaseOrdem(*b.dm); }
    int conta(const char* sTabela) { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(sTabela))).toInt(); }
    TCentavos descontoCabecalho(int iCodDanfe)
    {
        return TCentavos::DeColuna(b.Valor(QStringLiteral("SELECT CM_TOT_DESCONTO FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}));
    }
};

} // namespace

TEST_F(GeraNFeVendaTest, CadaLinhaDaVendaViraUmaLinhaDeProduto)
{
    FixturaNFe::ConfigOrdem(*b.dm, 10, true);
    FixturaNFeVenda::Venda(*b.dm, 301, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 1, 301, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), 3, 1, 10);
    FixturaNFeVenda::ItemVenda(*b.dm, 2, 301, 0, QStringLiteral("AVULSA"), 1, 0, 25, 2.5);
    FixturaNFeVenda::ItemVenda(*b.dm, 3, 301, 9999, QStringLiteral("SUMIU"), 2, 1, 4);
    FixturaNFeVenda::FechaVenda(*b.dm, 301, 0);
    prep.iCodCli = FixturaNFe::kClienteOrdem;

    ASSERT_TRUE(GeraNFeVenda(prep, 301, true));
    const int iDoc = prep.iCodDanfeCriada;
    ASSERT_GT(iDoc, 0);

    // Quantity less what was cancelled; the line's recompute (its ICMS fill-in saves it) then
    // makes the value unit price times that quantity. A product missing from the catalogue is a
    // line without one.
    EXPECT_EQ(FixturaNFeVenda::LinhasDocumento(b, iDoc,
                                 QStringLiteral("CM_PC_SV, CM_COD_EST, CM_COD_PROD, CM_DES_PROD, CM_UNI_DAD, CM_UNI_TRIB, CM_QTD_VND, "
                                                "CM_QTD_TRIB, CM_VAL_UNI, CM_VAL_UNI_TRIB, CM_VAL_TOT, CM_TOT_DESCONTO, CM_TIP_CALC_IPI, "
                                                "CM_IND_TOT, CM_CALC_PADRAO, CM_CALC_AUTO, CM_NUM_ITE_PED")),
              (QStringList{QStringLiteral("PC|701|PF-1|ITEM PF-1|PC|PC|2.00|2.00|10.00|10.00|20.00|0.00|1|1|S|S|10"),
                           QStringLiteral("PC|-1|AVULSA|ITEM AVULSA|PC|PC|1.00|1.00|25.00|25.00|25.00|2.50|1|1|S|S|20"),
                           QStringLiteral("PC|-1|SUMIU|ITEM SUMIU|PC|PC|1.00|1.00|4.00|4.00|4.00|0.00|1|1|S|S|30")}));
    // The catalogue's columns, and none of them (NCM "00" by the settings) without a product.
    EXPECT_EQ(FixturaNFeVenda::LinhasDocumento(b, iDoc,
                                 QStringLiteral("CM_COD_EAN, CM_EAN_TRIB, CM_NCM, CM_EXT_IPI, CM_CEST, CM_VAL_IVA, CM_POR_CNT_TRIB, "
                                                "CM_FONTE_TRIB, CM_PROD_COMB, CM_SEM_MVA")),
              (QStringList{QStringLiteral("7891234567895|7891234567895|87083090|01|0107100|40.00|31.45|IBPT|N|N"),
                           QStringLiteral("-|-|00|-|-|0.00|-|-|N|N"), QStringLiteral("-|-|00|-|-|0.00|-|-|N|N")}));

    // The party is the customer alone; no order, insurer or discount of its own.
    const QVariantMap cab = b.Linha(QStringLiteral("SELECT CM_COD_VND, CM_COD_CLI, CM_COD_FOR, CM_COD_OS, CM_COD_SEG FROM TAB_CAB_DANFE "
                                                   "WHERE CM_COD_DANFE = ?"),
                                    {iDoc});
    EXPECT_EQ(cab.value(QStringLiteral("CM_COD_VND")).toInt(), 301);
    EXPECT_EQ(cab.value(QStringLiteral("CM_COD_CLI")).toInt(), FixturaNFe::kClienteOrdem);
    EXPECT_EQ(cab.value(QStringLiteral("CM_COD_FOR")).toInt(), -1);
    EXPECT_TRUE(cab.value(QStringLiteral("CM_COD_OS")).isNull());
    EXPECT_TRUE(cab.value(QStringLiteral("CM_COD_SEG")).isNull());
    EXPECT_EQ(descontoCabecalho(iDoc), TCentavos::DeCentavos(250)); // the lines' sum
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ? AND CM_COD_VND = 301 AND CM_COD_OS = -1"),
                      {iDoc})
                  .toInt(),
              1);

    EXPECT_EQ(b.msg.aguarde,
              (QStringList{QStringLiteral("Gerando...(1/3)"), QStringLiteral("Gerando...(2/3)"), QStringLiteral("Gerando...(3/3)")}));
    EXPECT_EQ(prep.Documento().CodDanfe(), iDoc);
    EXPECT_EQ(prep.Documento().Produtos().size(), 3u);
    EXPECT_FALSE(prep.bPermiteInsert);
    EXPECT_FALSE(prep.bGerandoNFe);
    EXPECT_FALSE(prep.bNaoRecalcProd);
}

TEST_F(GeraNFeVendaTest, DescontoGeralRepartidoAteOCentavo)
{
    struct TLinha {
        double dValor, dDesconto;
    };
    const struct {
        double dGeral;
        std::vector<TLinha> linhas;
        QStringList descontos;
    } casos[] = {
        // The sale's 5.00 all from its lines: nothing to spread.
        {0, {{100, 3}, {50, 2}}, {QStringLiteral("3.00"), QStringLiteral("2.00")}},
        // 33.33 % of 10.00 on each of three lines: the cent left goes on the last.
        {10.00, {{100, 0}, {100, 0}, {100, 0}}, {QStringLiteral("3.33"), QStringLiteral("3.33"), QStringLiteral("3.34")}},
        // Rounded up on every line: the excess comes off the last.
        {0.02, {{1, 0}, {1, 0}, {1, 0}}, {QStringLiteral("0.01"), QStringLiteral("0.01"), QStringLiteral("0.00")}},
        // Own discount and share together.
        {6.00, {{100, 4}, {50, 0}}, {QStringLiteral("8.00"), QStringLiteral("2.00")}},
    };
    int iVnd = 310;
    for (const auto& caso : casos) {
        ++iVnd;
        FixturaNFeVenda::Venda(*b.dm, iVnd, FixturaNFe::kClienteOrdem);
        int iIte = 0;
        for (const TLinha& l : caso.linhas) {
            ++iIte;
            FixturaNFeVenda::ItemVenda(*b.dm, iVnd * 10 + iIte, iVnd, FixturaNFe::kProdutoCest, QStringLiteral("P%1").arg(iIte), 1, 0, l.dValor, l.dDesconto);
        }
        FixturaNFeVenda::FechaVenda(*b.dm, iVnd, caso.dGeral);
        TPrepNFe p(*b.dm);
        p.iCodCli = FixturaNFe::kClienteOrdem;
        ASSERT_TRUE(GeraNFeVenda(p, iVnd, true));
        EXPECT_EQ(FixturaNFeVenda::LinhasDocumento(b, p.iCodDanfeCriada, QStringLiteral("CM_TOT_DESCONTO")), caso.descontos) << iVnd;
        // The document's discount is the sale's, to the cent.
        EXPECT_EQ(descontoCabecalho(p.iCodDanfeCriada),
                  TCentavos::DeColuna(b.Valor(QStringLiteral("SELECT CM_VAL_DES FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iVnd})))
            << iVnd;
    }
}

// What is left of each line once its cancelled quantity is off, read once: a line the invoice
// migration already reduced (its quantity and value net, the cancelled quantity kept beside them)
// is not reduced again, an older line still is; a line wholly cancelled, migrated or not, is no
// line and takes no share of the general discount, which goes whole to what was sold.
TEST_F(GeraNFeVendaTest, QuantidadeCanceladaDescontadaUmaVez)
{
    const struct {
        const char* sCaso;
        bool bMigrada;
        double dQtd, dCan, dTot;
    } casos[] = {
        {"migrada", true, 3, 2, 30},
        {"antiga", false, 5, 2, 50},
    };
    int iVnd = 330;
    for (const auto& c : casos) {
        ++iVnd;
        SCOPED_TRACE(c.sCaso);
        FixturaNFeVenda::Venda(*b.dm, iVnd, FixturaNFe::kClienteOrdem);
        FixturaNFeVenda::ItemVenda(*b.dm, iVnd * 10 + 1, iVnd, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), c.dQtd, c.dCan, 10);
        // Wholly cancelled: 2 of 2 (the migration leaves it at 0 units and 0,00).
        FixturaNFeVenda::ItemVenda(*b.dm, iVnd * 10 + 2, iVnd, FixturaNFe::kProdutoCest, QStringLiteral("PF-2"), c.bMigrada ? 0 : 2, 2, 50);
        b.Sql(QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_TOT = ? WHERE CM_COD_ITE_VND = ?"), {c.dTot, iVnd * 10 + 1});
        if (c.bMigrada)
            for (int i : {1, 2})
                b.Sql(QStringLiteral("INSERT INTO TAB_MIGRA_FATURA (CM_PASSO, CM_CHAVE) VALUES ('ITEM_VENDA', ?)"), {iVnd * 10 + i});
        // 3 units at 10,00 sold, 3,00 off the whole sale.
        b.Sql(QStringLiteral("UPDATE TAB_VND_BAL SET CM_VAL_DES = 3, CM_VAL_TOT = 27 WHERE CM_COD_VND = ?"), {iVnd});
        TPrepNFe p(*b.dm);
        p.iCodCli = FixturaNFe::kClienteOrdem;
        ASSERT_TRUE(GeraNFeVenda(p, iVnd, true));
        EXPECT_EQ(FixturaNFeVenda::LinhasDocumento(b, p.iCodDanfeCriada, QStringLiteral("CM_COD_PROD, CM_QTD_VND, CM_VAL_TOT, CM_TOT_DESCONTO")),
                  QStringList{QStringLiteral("PF-1|3.00|30.00|3.00")});
        EXPECT_EQ(descontoCabecalho(p.iCodDanfeCriada), TCentavos::DeCentavos(300));
    }
}

TEST_F(GeraNFeVendaTest, FalhaNoMeioNaoDeixaNada)
{
    FixturaNFeVenda::Venda(*b.dm, 321, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 1, 321, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), 1, 0, 10);
    FixturaNFeVenda::ItemVenda(*b.dm, 2, 321, 0, QStringLiteral("LONGA"), 1, 0, 10);
    // A unit longer than the document's column: the second line is refused by the database.
    b.Sql(QStringLiteral("UPDATE TAB_ITE_VND SET CM_UNI_ADE = 'UNIDADE123' WHERE CM_COD_ITE_VND = 2"));
    FixturaNFeVenda::FechaVenda(*b.dm, 321, 0);
    prep.iCodCli = FixturaNFe::kClienteOrdem;

    EXPECT_FALSE(GeraNFeVenda(prep, 321, true));
    FixturaNFeVenda::NadaFicou(b, prep, QString::fromUtf8("Não foi possível preparar o documento da NFE/DANFE da venda."));

    // A sale that is not there makes nothing either.
    b.msg.ditas.clear();
    EXPECT_FALSE(GeraNFeVenda(prep, 329, true));
    EXPECT_EQ(conta("TAB_CAB_DANFE"), 0);
    EXPECT_EQ(b.msg.Textos(), QStringList{QString::fromUtf8("A venda 329 não foi encontrada.")});
}

TEST_F(GeraNFeVendaTest, AdcionaVendaJuntaOMesmoProdutoNoMesmoPreco)
{
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    ASSERT_TRUE(FixturaNFe::DocumentoLote(prep, QStringLiteral("55")));
    const int iDoc = prep.iCodDanfeCriada;
    prep.iItemPed = 1;

    FixturaNFeVenda::Venda(*b.dm, 331, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 1, 331, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), 2, 0, 50, 1);
    FixturaNFeVenda::ItemVenda(*b.dm, 2, 331, 0, QStringLiteral("AVULSA"), 1, 0, 20);
    FixturaNFeVenda::FechaVenda(*b.dm, 331, 0);
    FixturaNFeVenda::Venda(*b.dm, 332, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 3, 332, FixturaNFe::kProdutoCest, QStringLiteral("PF-2"), 4, 1, 50, 2);
    FixturaNFeVenda::ItemVenda(*b.dm, 4, 332, FixturaNFe::kProdutoCest, QStringLiteral("PF-3"), 1, 0, 52);
    FixturaNFeVenda::ItemVenda(*b.dm, 5, 332, 0, QStringLiteral("AVULSA"), 1, 0, 20);
    FixturaNFeVenda::FechaVenda(*b.dm, 332, 0);

    AdcionaVenda(prep, 331, true);
    AdcionaVenda(prep, 332, true);
    prep.bPermiteInsert = false;

    // 4 ordered and 1 cancelled adds 3; the value follows the new quantity. Another price and a
    // line without product are lines of their own; a merged line keeps its item number.
    EXPECT_EQ(FixturaNFeVenda::LinhasDocumento(b, iDoc,
                                 QStringLiteral("CM_COD_EST, CM_COD_PROD, CM_VAL_UNI, CM_QTD_VND, CM_QTD_TRIB, CM_VAL_TOT, "
                                                "CM_TOT_DESCONTO, CM_NUM_ITE_PED")),
              (QStringList{QStringLiteral("701|PF-1|50.00|5.00|5.00|250.00|3.00|1"), QStringLiteral("-1|AVULSA|20.00|1.00|1.00|20.00|0.00|2"),
                           QStringLiteral("701|PF-3|52.00|1.00|1.00|52.00|0.00|3"),
                           QStringLiteral("-1|AVULSA|20.00|1.00|1.00|20.00|0.00|4")}));
    EXPECT_EQ(prep.iItemPed, 5);
    EXPECT_EQ(prep.Documento().Produtos().size(), 4u);
    EXPECT_TRUE(b.msg.aguarde.isEmpty());
}

// A sale's line keeps its thousandths; the NF-e's taxable quantity must be that same quantity, or
// vUnTrib times qTrib no longer makes the line's value (rule 630) and the books read another
// quantity.
TEST_F(GeraNFeVendaTest, AQuantidadeTributavelGuardaOsMilesimosDaVenda)
{
    FixturaNFe::ConfigOrdem(*b.dm, 10, true);
    FixturaNFeVenda::Venda(*b.dm, 341, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 1, 341, FixturaNFe::kProdutoCest, QStringLiteral("OLEO"), 1.255, 0, 10);
    FixturaNFeVenda::ItemVenda(*b.dm, 2, 341, 0, QStringLiteral("GRAXA"), 0.125, 0, 40);
    FixturaNFeVenda::ItemVenda(*b.dm, 3, 341, 0, QStringLiteral("FLUIDO"), 2.001, 0, 10);
    FixturaNFeVenda::FechaVenda(*b.dm, 341, 0);
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    ASSERT_TRUE(GeraNFeVenda(prep, 341, true));

    const struct {
        const char* sCodigo;
        double dQtd;
        double dValor;
    } linhas[] = {{"OLEO", 1.255, 12.55}, {"GRAXA", 0.125, 5.00}, {"FLUIDO", 2.001, 20.01}};
    for (const auto& e : linhas) {
        const QVariantMap l = b.Linha(QStringLiteral("SELECT CM_QTD_VND, CM_QTD_TRIB, CM_VAL_UNI_TRIB, CM_VAL_TOT FROM TAB_ITEM_DANFE "
                                                     "WHERE CM_COD_DANFE = ? AND CM_COD_PROD = ?"),
                                      {prep.iCodDanfeCriada, QString::fromLatin1(e.sCodigo)});
        ASSERT_FALSE(l.isEmpty()) << e.sCodigo;
        const double dTrib = l.value(QStringLiteral("CM_QTD_TRIB")).toDouble();
        EXPECT_NEAR(l.value(QStringLiteral("CM_QTD_VND")).toDouble(), e.dQtd, 1e-9) << e.sCodigo;
        EXPECT_NEAR(dTrib, e.dQtd, 1e-9) << e.sCodigo;
        EXPECT_NEAR(l.value(QStringLiteral("CM_VAL_UNI_TRIB")).toDouble() * dTrib, e.dValor, 0.005) << e.sCodigo;
        EXPECT_NEAR(l.value(QStringLiteral("CM_VAL_TOT")).toDouble(), e.dValor, 0.005) << e.sCodigo;
    }
}
