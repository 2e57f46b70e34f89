// The commissions the database keeps on a counter sale: the seller's "VPRO" row per line and
// "TVD" row on the total, moved with the seller, taken with the seller or the line, re-based when
// the net value or the total changes unless a fixed value was set by hand; an order's rows are
// never touched by a sale.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Professionals 7 (rules 5 % on lines "TV", 2 % on the total "VD") and 8 (10 % and 1 %); sale 1
// without a seller, total 0.
class ComissoesVenda : public ::testing::Test {
public:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (7, 'ANA', 'S')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (8, 'BETO', 'S')"));
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (1, 7, 'TV', 5)"));
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (2, 7, 'VD', 2)"));
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (3, 8, 'TV', 10)"));
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (4, 8, 'VD', 1)"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_FUN, CM_VAL_TOT) "
                "VALUES (1, 5, 'VENDA', 'EM ABERTO', -1, 0)"));
    }

    void linha(int cod, int fun, double liq)
    {
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_VAL_LIQ, CM_TIP, CM_COD_FUN) VALUES (?, 1, -1, 1, ?, ?, ?, 'RS', ?)"),
              {cod, liq, liq, liq, fun});
    }
    void sale(const char* sets) { b.Sql(s("UPDATE TAB_VND_BAL SET ") + s(sets) + s(" WHERE CM_COD_VND = 1")); }

    // The sale's rows as "KIND pk fun base total mark", ordered.
    std::vector<std::string> linhas()
    {
        std::vector<std::string> r;
        const int n = b.Valor(s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_VND = 1")).toInt();
        for (int i = 0; i < n; ++i) {
            const QVariantMap l = b.Linha(
                s("SELECT CM_TIPO, CM_COD_PK, CM_COD_FUN, CM_SOBRE_VALOR, CM_TOT_CMS, CM_LINHA_GRADE FROM TAB_COMISSOES "
                  "WHERE CM_COD_VND = 1 ORDER BY CM_TIPO, CM_COD_PK, CM_COD_FUN ROWS ? TO ?"),
                {i + 1, i + 1});
            r.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(l.value(s("CM_TIPO")).toString(), l.value(s("CM_COD_PK")).toString(),
                                 l.value(s("CM_COD_FUN")).toString(),
                                 QString::number(l.value(s("CM_SOBRE_VALOR")).toDouble(), 'f', 2),
                                 QString::number(l.value(s("CM_TOT_CMS")).toDouble(), 'f', 2),
                                 l.value(s("CM_LINHA_GRADE")).toString())
                            .toStdString());
        }
        return r;
    }
};

using V = std::vector<std::string>;

TEST_F(ComissoesVenda, PrimeiraLinhaComVendedorLancaProdutoETotalQueSegueOTotalDaVenda)
{
    sale("CM_COD_FUN = 7");
    linha(11, 7, 60);
    EXPECT_EQ(linhas(), (V{"TVD 1 7 0.00 0.00 S", "VPRO 11 7 60.00 3.00 S"}));
    sale("CM_VAL_TOT = 60");
    EXPECT_EQ(linhas(), (V{"TVD 1 7 60.00 1.20 S", "VPRO 11 7 60.00 3.00 S"}));
    // A second line of the same seller adds its own row and no second total row.
    linha(12, 7, 40);
    sale("CM_VAL_TOT = 100");
    EXPECT_EQ(linhas(), (V{"TVD 1 7 100.00 2.00 S", "VPRO 11 7 60.00 3.00 S", "VPRO 12 7 40.00 2.00 S"}));
    // A line without a professional earns nothing.
    linha(13, -1, 10);
    EXPECT_EQ(linhas().size(), 3u);
}

TEST_F(ComissoesVenda, TrocaDeVendedorMoveAsAutomaticasEDeixaAsManuais)
{
    sale("CM_COD_FUN = 7");
    linha(11, 7, 60);
    sale("CM_VAL_TOT = 60");
    b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_PER_CMS, "
            "CM_LINHA_GRADE, CM_SOBRE_VALOR, CM_TOT_CMS) VALUES (0, -1, 1, 1, 'GERV', 8, 3, 'N', 60, 1.80)"));
    sale("CM_COD_FUN = 8, CM_VAL_TOT = 50");
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 11")).toInt(), 8);
    EXPECT_EQ(linhas(), (V{"GERV 1 8 50.00 1.50 N", "TVD 1 8 50.00 0.50 S", "VPRO 11 8 60.00 6.00 S"}));

    // Removing the seller takes the automatic rows and leaves the manager added by hand.
    sale("CM_COD_FUN = -1");
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 11")).toInt(), -1);
    EXPECT_EQ(linhas(), (V{"GERV 1 8 50.00 1.50 N"}));
}

TEST_F(ComissoesVenda, LinhaApagadaLevaSuasComissoesEAUltimaLevaOTotalDoVendedor)
{
    linha(11, 7, 60);
    linha(12, 7, 40);
    b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_PER_CMS, "
            "CM_LINHA_GRADE, CM_SOBRE_VALOR, CM_TOT_CMS) VALUES (0, -1, 1, 11, 'VPRO', 8, 10, 'N', 60, 6)"));
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 11"));
    EXPECT_EQ(linhas(), (V{"TVD 1 7 0.00 0.00 S", "VPRO 12 7 40.00 2.00 S"}));
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 12"));
    EXPECT_EQ(linhas(), V{});
}

TEST_F(ComissoesVenda, ValorFixoNaoSegueABaseEPercentualSegue)
{
    sale("CM_COD_FUN = 7");
    linha(11, 7, 60);
    sale("CM_VAL_TOT = 60");
    b.Sql(s("UPDATE TAB_COMISSOES SET CM_PER_CMS = NULL, CM_VAL_CMS = 4, CM_TOT_CMS = 4 "
            "WHERE CM_COD_VND = 1 AND CM_TIPO = 'VPRO'"));
    b.Sql(s("UPDATE TAB_COMISSOES SET CM_PER_CMS = NULL, CM_VAL_CMS = 9, CM_TOT_CMS = 9 "
            "WHERE CM_COD_VND = 1 AND CM_TIPO = 'TVD'"));
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_VAL_LIQ = 54 WHERE CM_COD_ITE_VND = 11"));
    sale("CM_VAL_TOT = 54");
    EXPECT_EQ(linhas(), (V{"TVD 1 7 60.00 9.00 S", "VPRO 11 7 60.00 4.00 S"}));

    // Back to a percentage: the next change re-bases it (5 % of 33,33 is 1,67).
    b.Sql(s("UPDATE TAB_COMISSOES SET CM_PER_CMS = 5, CM_VAL_CMS = NULL WHERE CM_COD_VND = 1 AND CM_TIPO = 'VPRO'"));
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_VAL_LIQ = 33.33 WHERE CM_COD_ITE_VND = 11"));
    EXPECT_EQ(linhas(), (V{"TVD 1 7 60.00 9.00 S", "VPRO 11 7 33.33 1.67 S"}));
}

TEST_F(ComissoesVenda, OrdemDeMesmaChaveNaoPerdeSuasComissoes)
{
    // Order 1's automatic rows carry its key in CM_COD_PK, as a sale's do.
    b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_PER_CMS, "
            "CM_LINHA_GRADE, CM_SOBRE_VALOR, CM_TOT_CMS) VALUES (0, 1, -1, 1, 'TOS', 7, 2, 'S', 100, 2)"));
    linha(11, 7, 60);
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 11"));
    sale("CM_COD_FUN = 7");
    sale("CM_COD_FUN = -1");
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_OS = 1 AND CM_TIPO = 'TOS'")).toInt(), 1);
}

} // namespace
