// One NF-e from several orders and sales of a customer: the list read and written, the header
// with no single source, one link row per source taken, a sale left out without products, the
// same product at the same price in two sources one line, and a failure that leaves nothing.
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeVenda.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString TextoGeraLoteNFe(const QList<TEntradaLoteNFe>& entradas)
{
    QStringList r;
    for (const TEntradaLoteNFe& e : entradas)
        r << QStringLiteral("%1 %2").arg(e.bOS ? QStringLiteral("OS") : QStringLiteral("VND")).arg(e.iCodigo);
    return r.join(QLatin1Char(','));
}

class GeraLoteNFeTest : public ::testing::Test {
protected:
    TTesteBanco b;
    TPrepNFe prep{*b.dm};
    void SetUp() override
    {
        FixturaNFe::BaseOrdem(*b.dm);
        prep.iCodCli = FixturaNFe::kClienteOrdem;
    }
    int conta(const char* sTabela) { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(sTabela))).toInt(); }
    // The document's link rows as "OS|VND|DEV|NF", in their order.
    QStringList vinculos(int iCodDanfe)
    {
        return FixturaNFeVenda::Linhas(b, QStringLiteral("SELECT CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF FROM TAB_CTR_DANFE "
                                                         "WHERE CM_COD_DANFE = ? ORDER BY CM_COD_CTR_DANFE"),
                                       iCodDanfe);
    }
    QStringList linhas(int iCodDanfe)
    {
        return FixturaNFeVenda::LinhasDocumento(b, iCodDanfe, QStringLiteral("CM_PC_SV, CM_COD_EST, CM_QTD_VND, CM_VAL_TOT"));
    }
    // Orders 12 and 15 and sale 7 of the customer; order 12 and the sale hold one product at one price.
    void fontes()
    {
        FixturaNFe::Ordem(*b.dm, 12);
        FixturaNFe::PecaOrdem(*b.dm, 121, 12, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 50, 50);
        FixturaNFe::ServicoOrdem(*b.dm, 121, 12, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 1, 80, 80);
        FixturaNFe::FechaOrdem(*b.dm, 12, 0);
        FixturaNFe::Ordem(*b.dm, 15);
        FixturaNFe::PecaOrdem(*b.dm, 151, 15, FixturaNFe::kProdutoUmCest, QStringLiteral("PN-1"), QStringLiteral("UN"), 4, 30, 120);
        FixturaNFe::FechaOrdem(*b.dm, 15, 0);
        FixturaNFeVenda::Venda(*b.dm, 7, FixturaNFe::kClienteOrdem);
        FixturaNFeVenda::ItemVenda(*b.dm, 71, 7, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), 3, 1, 50);
        FixturaNFeVenda::ItemVenda(*b.dm, 72, 7, 0, QStringLiteral("AVULSA"), 1, 0, 9);
        FixturaNFeVenda::FechaVenda(*b.dm, 7, 0);
    }
};

} // namespace

TEST(LeListaLoteNFe, EntradasDaLista)
{
    const struct {
        const char* sLista;
        const char* sEntradas;
    } casos[] = {
        {"OS:12;OS:15;VND:7;", "OS 12,OS 15,VND 7"},
        {"", ""},
        {"VND:9;OS:3;", "VND 9,OS 3"},
        // Any kind holding "OS" is an order; any other a sale.
        {"XOS:5;VENDA:8;", "OS 5,VND 8"},
        // The last entry without its ";" still counts.
        {"OS:4;VND:6", "OS 4,VND 6"},
        // A code that is no number names no source.
        {"OS:abc;VND:2;", "VND 2"},
        {"sem entradas;", ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TextoGeraLoteNFe(LeListaLoteNFe(QString::fromLatin1(caso.sLista))), QString::fromLatin1(caso.sEntradas)) << caso.sLista;

    const QList<TEntradaLoteNFe> entradas{{true, 12}, {true, 15}, {false, 7}};
    EXPECT_EQ(MontaListaLoteNFe(entradas), QStringLiteral("OS:12;OS:15;VND:7;"));
    EXPECT_EQ(TextoGeraLoteNFe(LeListaLoteNFe(MontaListaLoteNFe(entradas))), TextoGeraLoteNFe(entradas));
}

TEST_F(GeraLoteNFeTest, DuasOrdensEUmaVendaNumDocumento)
{
    fontes();
    ASSERT_TRUE(GeraLoteNFe(prep, QStringLiteral("OS:12;OS:15;VND:7;"), true, true, true, FixturaNFe::kClienteOrdem));
    const int iDoc = prep.iCodDanfeCriada;
    ASSERT_GT(iDoc, 0);

    const QVariantMap cab = b.Linha(QStringLiteral("SELECT CM_COD_OS, CM_COD_VND, CM_COD_CLI, CM_COD_FOR FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                    {iDoc});
    EXPECT_EQ(cab.value(QStringLiteral("CM_COD_OS")).toInt(), -1);
    EXPECT_TRUE(cab.value(QStringLiteral("CM_COD_VND")).isNull());
    EXPECT_EQ(cab.value(QStringLiteral("CM_COD_CLI")).toInt(), FixturaNFe::kClienteOrdem);
    EXPECT_EQ(cab.value(QStringLiteral("CM_COD_FOR")).toInt(), -1);
    // Only the sources' rows: the header's save wrote none of its own.
    EXPECT_EQ(vinculos(iDoc), (QStringList{QStringLiteral("12|-1|-1|-1"), QStringLiteral("15|-1|-1|-1"), QStringLiteral("-1|7|-1|-1")}));
    EXPECT_EQ(conta("TAB_CTR_DANFE"), 3);
    // The sale's 2 of the order's product at 50.00 join its line.
    EXPECT_EQ(linhas(iDoc), (QStringList{QStringLiteral("PC|701|3.00|150.00"), QStringLiteral("SV|801|1.00|80.00"),
                                         QStringLiteral("PC|703|4.00|120.00"), QStringLiteral("PC|-1|1.00|9.00")}));
    EXPECT_EQ(b.msg.aguarde,
              (QStringList{QStringLiteral("Gerando...(1/3)"), QStringLiteral("Gerando...(2/3)"), QStringLiteral("Gerando...(3/3)")}));
    EXPECT_EQ(prep.Documento().CodDanfe(), iDoc);
    EXPECT_EQ(prep.Documento().Produtos().size(), 3u);
    EXPECT_EQ(prep.Documento().Servicos().size(), 1u);
    EXPECT_FALSE(prep.bLoteDanfe);
    EXPECT_FALSE(prep.bPermiteInsert);
    EXPECT_FALSE(prep.bGerandoNFe);
    // The totals follow the lines once at the end.
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(QStringLiteral("SELECT CM_TOT_PROD FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iDoc})),
              TCentavos::DeCentavos(27900));
}

TEST_F(GeraLoteNFeTest, SemProdutosAVendaFicaDeFora)
{
    FixturaNFe::Ordem(*b.dm, 3);
    FixturaNFe::PecaOrdem(*b.dm, 31, 3, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 50, 50);
    FixturaNFe::ServicoOrdem(*b.dm, 31, 3, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 1, 80, 80);
    FixturaNFe::FechaOrdem(*b.dm, 3, 0);
    FixturaNFeVenda::Venda(*b.dm, 9, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 91, 9, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), 1, 0, 50);
    FixturaNFeVenda::FechaVenda(*b.dm, 9, 0);

    ASSERT_TRUE(GeraLoteNFe(prep, QStringLiteral("OS:3;VND:9;"), true, false, true, FixturaNFe::kClienteOrdem));
    const int iDoc = prep.iCodDanfeCriada;
    EXPECT_EQ(vinculos(iDoc), QStringList{QStringLiteral("3|-1|-1|-1")});
    EXPECT_EQ(linhas(iDoc), QStringList{QStringLiteral("SV|801|1.00|80.00")});
}

TEST_F(GeraLoteNFeTest, FalhaNoMeioNaoDeixaNada)
{
    fontes();
    // The sale's loose line has a unit longer than the document's column: refused at the last source.
    b.Sql(QStringLiteral("UPDATE TAB_ITE_VND SET CM_UNI_ADE = 'UNIDADE123' WHERE CM_COD_ITE_VND = 72"));

    EXPECT_FALSE(GeraLoteNFe(prep, QStringLiteral("OS:12;OS:15;VND:7;"), true, true, true, FixturaNFe::kClienteOrdem));
    FixturaNFeVenda::NadaFicou(b, prep, QString::fromUtf8("Não foi possível preparar o documento da NFE/DANFE."));
}
