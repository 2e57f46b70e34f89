// The portfolio jobs of the data-repair engine: the adjustment of the portfolio invoices to what
// their payments cover, and the move of older portfolio instalments into portfolio invoices; each
// run twice, the second changing nothing.
#include "products/ManutCarteira.h"
#include "products/MotorManut.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class TSemProgresso : public IProgressoManut {
public:
    void Fazendo(const QString&, const QString&) override {}
    void Passo(int, int) override {}
};

class ManutCarteira : public ::testing::Test {
protected:
    TTesteBanco b;
    void fatura(int cod, int cli, double acr, double des)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_NOM_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_ACR, CM_TOT_DES, "
                "CM_SUB_TOT, CM_TOT_TAL) VALUES (?, ?, 'CARTEIRA', '2026-02-10', 'EM', ?, ?, 999, 999)"),
              {cod, cli, acr, des});
    }
    void item(int cod, int fat, const char* tipo, int doc, double valor)
    {
        const bool os = qstrcmp(tipo, "OS") == 0;
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_VALOR_DOC) "
                "VALUES (?, ?, ?, ?, ?, ?)"),
              {cod, fat, s(tipo), os ? doc : -1, os ? -1 : doc, valor});
    }
    void pagamento(int cod, int fat, const char* tipo, double valor)
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI) VALUES (?, ?, ?, ?, 5)"),
              {cod, fat, s(tipo), valor});
    }
    QStringList itens(int fat)
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_COD_ITEM_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? ORDER BY 1"));
        q.addBindValue(fat);
        q.exec();
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

} // namespace

TEST_F(ManutCarteira, ThePortfolioKeepsWhatItsPaymentsCoverAndCarriesTheRestAsOnePlannedReceipt)
{
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS) VALUES (1, 1, 'OS', 'FATURADA')"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS) VALUES (3, 3, 'OS', 'FATURADA')"));
    for (int v : {2, 4})
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS) VALUES (?, ?, 'VENDA', 'FATURADA')"), {v, v});
    fatura(10, 5, 5, 0);
    pagamento(1, 10, "DIN", 70);
    pagamento(2, 10, "CHQ", 30);
    pagamento(3, 10, "PRV", 999); // a planned receipt of before: not a payment
    item(101, 10, "OS", 1, 60);   // covered, 40 left
    item(102, 10, "VENDA", 2, 30); // covered, 10 left
    item(103, 10, "OS", 3, 50);   // covered in part: stays, nothing left
    item(104, 10, "VENDA", 4, 20); // not covered: back to the portfolio
    item(105, 10, "OS", 3, 0);    // of no value: stays while nothing is owed
    // A portfolio without payments loses every item of value; its total is the surcharge less
    // the discount, here not above 0, so no planned receipt.
    fatura(20, 6, 2, 5);
    pagamento(4, 20, "PRV", 40);
    item(201, 20, "OS", 1, 40);
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_VALOR_DOC) VALUES (900, 77, 'APAG', 1)"));

    TManutCarteira job(*b.dm);
    EXPECT_GT(job.AjustaCarteira(), 0);
    EXPECT_EQ(itens(10), QStringList({s("101"), s("102"), s("103"), s("105")}));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 4")).toString(), s("CARTEIRA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 2")).toString(), s("FATURADA"));
    const QVariantMap f = b.Linha(s("SELECT CM_SUB_TOT, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = 10"));
    EXPECT_EQ(f.value(s("CM_SUB_TOT")).toDouble(), 140.00);
    EXPECT_EQ(f.value(s("CM_TOT_TAL")).toDouble(), 145.00);
    const QVariantMap prv = b.Linha(s("SELECT COUNT(*) AS N, MAX(CM_VAL_PGT) AS V, MAX(CM_BOM_PAR) AS D, MAX(CM_COD_PGT) AS K "
                                      "FROM TAB_PGT_VND WHERE CM_COD_FATURA = 10 AND CM_TIP_PGT = 'PRV'"));
    EXPECT_EQ(prv.value(s("N")).toInt(), 1);
    EXPECT_EQ(prv.value(s("V")).toDouble(), 45.00);
    EXPECT_EQ(prv.value(s("D")).toDate(), QDate(2026, 2, 10));
    EXPECT_NE(prv.value(s("K")).toInt(), 3);

    EXPECT_TRUE(itens(20).isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toString(), s("CARTEIRA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = 20")).toDouble(), -3.00);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 20")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_TIP_DOC = 'APAG'")).toInt(), 0);

    // A second run finds everything in order: the planned receipt keeps its key.
    EXPECT_EQ(job.AjustaCarteira(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = 10 AND CM_TIP_PGT = 'PRV'")).toInt(),
              prv.value(s("K")).toInt());
}

TEST_F(ManutCarteira, OlderInstalmentsMoveOnceIntoANewPortfolioInvoice)
{
    const auto dpl = [&](int cod, int cli, const char* tipo, double valor, const QVariant& card, const char* nosNum,
                         const char* parcela) {
        b.Sql(s("INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_VAL_CARD, CM_NOS_NUM, CM_PAR_CEL, "
                "CM_BOM_PAR, CM_BAX_PGT, CM_COD_BCO) VALUES (?, ?, ?, ?, ?, ?, ?, '2026-01-20', 'N', 3)"),
              {cod, cli, s(tipo), valor, card, s(nosNum), s(parcela)});
    };
    dpl(1, 7, "DIN", 50, QVariant(), "", "  ");
    dpl(2, 7, "CAR", 100, 97, "", "2/3");
    dpl(3, 7, "BLT", 80, QVariant(), "00123", "1/1");
    dpl(4, 8, "DIN", 10, QVariant(), "", "1/1");
    // Customer 8 has a portfolio invoice already: nothing of his is copied.
    fatura(30, 8, 0, 0);

    TManutCarteira job(*b.dm);
    EXPECT_GT(job.PgtDplNaoMigrados(), 0);
    const int fat = b.Valor(s("SELECT CM_COD_FATURA FROM TAB_FATURA WHERE CM_COD_CLI = 7 AND CM_NOM_CLI = 'CARTEIRA'")).toInt();
    ASSERT_GT(fat, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fat}).toString(), s("EM"));
    EXPECT_EQ(b.Valor(s("SELECT CM_AJUSTADO FROM TAB_AUX_CARTEIRA WHERE CM_COD_CLI = 7")).toString(), s("S"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AUX_CARTEIRA WHERE CM_COD_CLI = 8")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_CLI = 8")).toInt(), 0);

    // The cash instalment, unsettled, is then a planned receipt: the portfolio recalculation that
    // follows the move turns unsettled cash into one.
    const QVariantMap din = b.Linha(s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_VAL_PGT = 50"), {fat});
    EXPECT_EQ(din.value(s("CM_TIP_PGT")).toString(), s("PRV"));
    EXPECT_EQ(din.value(s("CM_PAR_CEL")).toString(), s("1/1"));
    EXPECT_EQ(din.value(s("CM_TAR_IFA")).toDouble(), 0);
    EXPECT_EQ(din.value(s("CM_PRO_CES")).toString(), s("S"));
    EXPECT_EQ(din.value(s("CM_COD_CXA")).toInt(), -1);
    EXPECT_TRUE(din.value(s("CM_COD_PARC")).isNull());
    const QVariantMap car = b.Linha(s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'CAR'"), {fat});
    EXPECT_EQ(car.value(s("CM_TAR_IFA")).toDouble(), 3.00);
    EXPECT_EQ(car.value(s("CM_PAR_CEL")).toString(), s("2/3"));
    EXPECT_EQ(car.value(s("CM_BOM_PAR")).toDate(), QDate(2026, 1, 20));
    const QVariantMap blt = b.Linha(s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'BLT'"), {fat});
    EXPECT_EQ(blt.value(s("CM_COD_PARC")).toString(), s("%1-1").arg(blt.value(s("CM_COD_PGT")).toInt()));
    EXPECT_EQ(blt.value(s("CM_COD_BCO")).toInt(), 3);

    // Keys from the payments' generator: the next one it gives is past every key copied.
    const int maior = b.Valor(s("SELECT MAX(CM_COD_PGT) FROM TAB_PGT_VND")).toInt();
    EXPECT_GE(b.Valor(s("SELECT GEN_ID(GEN_COD_PGT, 0) FROM RDB$DATABASE")).toInt(), maior);

    // A second run copies nothing again.
    const int pagamentos = b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND")).toInt();
    EXPECT_EQ(job.PgtDplNaoMigrados(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND")).toInt(), pagamentos);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_NOM_CLI = 'CARTEIRA'")).toInt(), 2);
}

TEST(ManutCarteiraCalculo, CardFeeOfACopiedInstalment)
{
    struct Caso {
        const char* tipo;
        qint64 pgt, card;
        double taxa;
    } casos[] = {{"CAR", 10000, 9700, 3}, {"CAR", 3000, 2900, 3.33}, {"CAR", 0, 0, 0}, {"DIN", 10000, 9000, 0}, {"CAR ", 200, 201, -0.5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_DOUBLE_EQ(TManutCarteira::TaxaCartao(s(c.tipo), c.pgt, c.card), c.taxa);
    }
}

TEST_F(ManutCarteira, TheEngineRunsBothPortfolioJobs)
{
    fatura(10, 5, 0, 0);
    item(101, 10, "AVULSO", -1, 30);
    TMotorManut motor(*b.dm);
    TSemProgresso p;
    const auto r = motor.Executa({s("bPgtDplNaoMigrados"), s("bAjustaCarteira")}, p);
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_EQ(r.asFeitas, QStringList({s("bAjustaCarteira"), s("bPgtDplNaoMigrados")}));
    // An uncovered item of another kind leaves the invoice without any status change.
    EXPECT_TRUE(itens(10).isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = 10")), QVariant());
}
