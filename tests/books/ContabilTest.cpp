// The accounting functions over a real database: the next analytic grade under a parent, the
// customer mode, a standard entry posted with its debit and credit lines, and the weighted
// average cost of a purchase.
#include "books/Contabil.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace contabil_teste {

class Contabil : public ::testing::Test {
protected:
    TTesteBanco b;
    void conta(int iCod, const char* grau, const char* descricao)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_PLA_CTA (CM_COD_CTA, CM_GRA_CTA, CM_DES_CTA) VALUES (?, ?, ?)"),
              {iCod, QString::fromLatin1(grau), QString::fromUtf8(descricao)});
    }
};

TEST_F(Contabil, ProximoGrauAbaixoDoPai)
{
    TFrmContabil c(*b.dm);
    conta(10, "1.1.4.1.007.00001", "PEÇAS");
    conta(12, "1.1.4.1.007.00002", "FILTROS");
    conta(13, "4.1.0.1.000.0000X", "TORTO");
    struct Caso {
        const char* pai;
        const char* proximo;
    } casos[] = {{"1.1.4.1.007.", "1.1.4.1.007.00003"}, {"3.1.2.1.001.", "3.1.2.1.001.00001"}, {"4.1.0.1.000.", "-1"}};
    for (const Caso& k : casos)
        EXPECT_EQ(c.CriaContaGrau6(QString::fromLatin1(k.pai), 5), QString::fromLatin1(k.proximo)) << k.pai;
    const int nova = c.CriaContaAnalitica(QStringLiteral("1.1.4.1.007."), QStringLiteral("Lubrificação"), 5);
    EXPECT_EQ(b.Linha(QStringLiteral("SELECT CM_GRA_CTA, CM_DES_CTA, CM_TIP_CTA FROM TAB_PLA_CTA WHERE CM_COD_CTA = ?"), {nova}),
              (QVariantMap{{QStringLiteral("CM_GRA_CTA"), QStringLiteral("1.1.4.1.007.00003")},
                           {QStringLiteral("CM_DES_CTA"), QStringLiteral("LUBRIFICACAO")},
                           {QStringLiteral("CM_TIP_CTA"), QStringLiteral("1")}}));
    // Customer mode numbers from iContaCli, whatever the chart holds.
    c.bCriaCli = true;
    c.iContaCli = 1;
    for (int i = 1; i <= 3; ++i) {
        const int k = c.CriaContaAnalitica(QStringLiteral("1.1.2.1.004."), QStringLiteral("CLIENTE"), 5);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_GRA_CTA FROM TAB_PLA_CTA WHERE CM_COD_CTA = ?"), {k}).toString(),
                  QStringLiteral("1.1.2.1.004.0000%1").arg(i));
    }
}

TEST_F(Contabil, LancamentoPadraoComDebitoECredito)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
    conta(20, "3.1.2.1.001.00001", "FREIOS");
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_LP (CM_COD_LP, CM_HST_PDR, CM_COD_CTA_DEB, CM_COD_CTA_CRD) "
                         "VALUES (1, 'VENDA', 16, 134)"));
    TFrmContabil c(*b.dm);
    c.ExecutaLP(1, 77, QStringLiteral("NF 101"), 12345, QStringLiteral("VENDA"), QDateTime(QDate(2017, 5, 10), QTime(9, 0)), 1,
                0, 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_HIST_LANC FROM TAB_LANC_CONTABIL")).toString(), QStringLiteral("VENDA NF 101"));
    // The group has no account under 1.1.4.1.007.: the debit line is written with -1.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_TIPO || ':' || CM_COD_CTA || ':' || CM_VALOR, ' ') FROM "
                                     "(SELECT CM_TIPO, CM_COD_CTA, CM_VALOR FROM TAB_CTR_CTAS_LANC ORDER BY CM_TIPO DESC)"))
                  .toString(),
              QStringLiteral("D:-1:123.45 C:20:123.45"));
    // A standard entry that does not exist posts nothing.
    c.ExecutaLP(9, 1, QString(), 100, QString(), QDateTime::currentDateTime(), 1, 0, 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_LANC_CONTABIL")).toInt(), 1);
}

TEST_F(Contabil, CustoMedioPonderado)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_QTD_EST, CM_CUSTO_MEDIO) VALUES (1, 30, 4)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_QTD_EST, CM_CUSTO_MEDIO) VALUES (2, -2, 4)"));
    TFrmContabil c(*b.dm);
    c.RecalcCustoPonderado(1, 5.00, 10);
    c.RecalcCustoPonderado(2, 7.50, 1);
    c.RecalcCustoPonderado(3, 1, 1); // no such product: nothing
    EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT CM_CUSTO_MEDIO FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 4.25);
    EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT CM_CUSTO_MEDIO FROM TAB_CAD_PROD WHERE CM_COD_EST = 2")).toDouble(), 7.5);
}

} // namespace contabil_teste
