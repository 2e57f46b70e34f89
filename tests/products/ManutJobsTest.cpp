// The commission, register and receipt jobs of the data-repair engine, each over its broken rows
// and then run a second time, which must change nothing.
#include "products/ManutCadastros.h"
#include "products/ManutComissoes.h"
#include "products/ManutRecebimentos.h"
#include "products/MotorManut.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ManutJobs : public ::testing::Test {
protected:
    TTesteBanco b;
    int conta(const char* sql, const QVariantList& v = {}) { return b.Valor(s(sql), v).toInt(); }
};

} // namespace

TEST_F(ManutJobs, DuplicateCommissionRulesKeepTheHighestAndTheThreeKindsComeOnce)
{
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN) VALUES (1, 'ANA')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN) VALUES (2, 'BIA')"));
    int k = 1;
    for (double p : {5.0, 2.0, 8.0})
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (?, 1, 'TS', ?)"), {k++, p});
    b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (10, 2, 'TS', 3)"));
    b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (11, 2, 'TS', 3)"));
    TManutComissoes job(*b.dm);
    EXPECT_EQ(job.ComissaoRepetida(), 3);
    EXPECT_EQ(b.Valor(s("SELECT CM_PER_COM FROM TAB_CAD_COM WHERE CM_COD_FUN = 1")).toDouble(), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_COM WHERE CM_COD_FUN = 2"), 1);
    EXPECT_EQ(job.ComissaoRepetida(), 0);

    // Each professional gets the kinds he lacks: "TS" he has already.
    EXPECT_EQ(job.CriaComissTotaldosServicos(), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_COM WHERE CM_COD_FUN = 1 AND CM_TIP_COM IN ('TS', 'TV', 'GV')"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_COM WHERE CM_PER_COM = 0"), 4);
    EXPECT_EQ(job.CriaComissTotaldosServicos(), 0);
}

TEST_F(ManutJobs, CommissionBasesAndAmountsFollowTheirLines)
{
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_VAL_PCS, CM_DES_PC, CM_VAL_TOT) VALUES (1, 1, 'OS', 100, 10, 250)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_VAL_TOT) VALUES (5, 5, 'VENDA', 80)"));
    struct Caso {
        int cod;
        const char* tipo;
        int os, vnd, pk;
        double per;
        QVariant fixo;
        QVariant base, tot; // expected
    } casos[] = {
        {1, "TPR", 1, -1, -1, 5, QVariant(), s("90.00"), s("4.50")},
        {2, "GER", 1, -1, -1, 10, QVariant(20), s("250.00"), s("99.00")}, // a fixed value keeps its amount
        {3, "TVD", -1, 5, -1, 10, QVariant(), s("80.00"), s("8.00")},
        {4, "PROD", 1, -1, 777, 10, QVariant(), QVariant(), QVariant()}, // its line is gone
    };
    for (const Caso& c : casos)
        b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_TIPO, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_PER_CMS, CM_VAL_CMS, CM_TOT_CMS, "
                "CM_SOBRE_VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, 99, 1)"),
              {c.cod, s(c.tipo), c.os, c.vnd, c.pk, c.per, c.fixo});
    TManutComissoes job(*b.dm);
    EXPECT_GT(job.RecalcComissao(), 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QVariantMap r = b.Linha(s("SELECT CM_SOBRE_VALOR, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_COD_CMS = ?"), {c.cod});
        EXPECT_EQ(r.value(s("CM_SOBRE_VALOR")).isNull(), c.base.isNull());
        EXPECT_EQ(r.value(s("CM_TOT_CMS")).isNull(), c.tot.isNull());
        if (!c.base.isNull()) {
            EXPECT_DOUBLE_EQ(r.value(s("CM_SOBRE_VALOR")).toDouble(), c.base.toDouble());
        }
        if (!c.tot.isNull()) {
            EXPECT_DOUBLE_EQ(r.value(s("CM_TOT_CMS")).toDouble(), c.tot.toDouble());
        }
    }
    EXPECT_EQ(job.RecalcComissao(), 0);
}

TEST_F(ManutJobs, AccentsApplicationLinesAndStaffRegisterChangeOnce)
{
    b.Sql(s("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (901, 3, 'MANUTENÇÃO')"));
    b.Sql(s("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (902, 3, 'MANUTENCAO')"));
    b.Sql(s("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_COD_TIP_CTA, CM_DESCR) VALUES (901, 3, 'Água')"));
    TManutCadastros job(*b.dm);
    EXPECT_GE(job.RemovAcentosCategDescr(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = 901")).toString(), s("MANUTENCAO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_DESCR FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = 901")).toString(), s("Agua"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'MANUTENCAO'"), 2);
    EXPECT_EQ(job.RemovAcentosCategDescr(), 0);

    const struct {
        int cod;
        QVariant apl;
    } prods[] = {{1, s("gol 1.0 / palio")}, {2, s("   ")}, {3, s("nulo")}, {4, QVariant()}, {5, s("uno ção")}};
    for (const auto& p : prods)
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_APL_ICA) VALUES (?, ?, ?)"), {p.cod, s("P%1").arg(p.cod), p.apl});
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (7, 3, 'VELHA')"));
    EXPECT_GT(job.MigraAplicacaoSimples(), 0);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_APLICACAO || ':' || CM_COD_EST || ':' || CM_DESCRICAO, '|') FROM "
                        "(SELECT * FROM TAB_APLICACAO_PROD ORDER BY CM_COD_APLICACAO)"))
                  .toString(),
              s("1:1:GOL 1.0 / PALIO|2:5:UNO ÇÃO"));
    EXPECT_EQ(job.MigraAplicacaoSimples(), 0);

    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_CAR_GO, CM_DEP_TO, CM_SAL_RIO, CM_DAT_ADM) "
            "VALUES (1, 'ANA', ' mecânico ', '', 2500, '2020-03-01')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_CAR_GO, CM_DEP_TO) VALUES (2, 'BIA', 'MECÂNICO', NULL)"));
    EXPECT_GT(job.NovoCadFun(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CTR_DEFICIENCIAS WHERE CM_TEM = 'N'"), 10);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_CARGO WHERE CM_DESCRICAO = 'MECÂNICO'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT CM_COD_CARGO) FROM TAB_CAD_FUN"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_DEPTO WHERE CM_DESCRICAO = 'INDEFINIDO'"), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_VALOR FROM TAB_HIST_SAL WHERE CM_COD_FUN = 1")).toDouble(), 2500.00);
    EXPECT_EQ(job.NovoCadFun(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_HIST_SAL"), 2);
}

TEST_F(ManutJobs, SlipChildrenAreMadeAgainOnlyForSettledSlipsAndOnlyWhenTheyDiffer)
{
    const auto pgt = [&](int cod, const char* tipo, const char* baixa, double val, double pago, double tarifa, double desc,
                         const char* nosNum) {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_BAX_PGT, CM_VAL_PGT, CM_VAL_PGO, CM_TAR_BLT, CM_DES_CNT, "
                "CM_NOS_NUM, CM_NUM_CHQ, CM_BOM_PAR, CM_COD_BCO, CM_COD_CLI, CM_COD_FATURA) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'DOC9', '2026-05-02', 1, 5, -1)"),
              {cod, s(tipo), s(baixa), val, pago, tarifa, desc, s(nosNum)});
    };
    const auto entrada = [&](int cod, int pgtCod, int pai) {
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_PGT, CM_COD_CONTA_PAI, CM_VALOR, CM_COD_TIP_CTA) VALUES (?, ?, ?, 1, 1)"),
              {cod, pgtCod, pai});
    };
    pgt(1, "BLT", "S", 100, 110, 2.5, 0, "  ");   // fee and interest; the number from the document
    pgt(2, "BLT", "S", 100, 100, 0, 0, "00077");  // nothing: no child
    pgt(3, "BLT", "N", 100, 0, 3, 0, "00078");    // not settled: its old child stays
    pgt(4, "CHQ", "S", 100, 100, 0, 0, "");
    entrada(1000, 1, -1);
    entrada(1001, 0, 1000); // an old child of payment 1, replaced
    entrada(2000, 2, 0);
    entrada(3000, 3, -1);
    entrada(3001, 0, 3000);
    entrada(4000, 4, -1);
    entrada(4001, 0, 4000);                       // a cheque's child: not this job's

    TManutRecebimentos job(*b.dm);
    EXPECT_GT(job.RelancaTarifaJurosBoleto(), 0);
    const auto filhas = [&](int pai) {
        return b.Valor(s("SELECT LIST(CM_COD_TIP_CTA || ':' || CM_VALOR || ':' || CM_NUM_DOC || ':' || CM_COD_CLI, '|') FROM "
                         "(SELECT * FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ? ORDER BY CM_COD_TIP_CTA)"),
                       {pai})
            .toString();
    };
    EXPECT_EQ(filhas(1000), s("1:10.00:DOC9:5|3:2.50:DOC9:-1"));
    EXPECT_EQ(b.Valor(s("SELECT CM_HISTORICO FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = 1000 AND CM_COD_TIP_CTA = 3")).toString(),
              s("Boleto Nº DOC9"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = 1001"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = 2000"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA IN (3001, 4001)"), 2);
    const int chaves = conta("SELECT SUM(CM_COD_CONTA) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = 1000");
    EXPECT_EQ(job.RelancaTarifaJurosBoleto(), 0);
    EXPECT_EQ(conta("SELECT SUM(CM_COD_CONTA) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = 1000"), chaves);
}

TEST_F(ManutJobs, ReceiptRepairsWriteOnceAndLeaveWhatIsRight)
{
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_COD_CLI) VALUES (1, 1, 'VENDA', 7)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_COD_CLI) VALUES (2, 2, 'VENDA', 8)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_VAL_SINAL) VALUES (1, 1, 'OS', 5)"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL, CM_TROCO_DIN) VALUES (10, 100, 0)"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL, CM_TROCO_DIN) VALUES (11, 100, 0)"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL, CM_TIPO_FATURA) VALUES (12, 30, 'SINAL')"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL, CM_TROCO_DIN) VALUES (13, 100, 20)"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL, CM_TROCO_DIN) VALUES (14, 100, 20)"));
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (1, 10, 'VENDA', 1)"));
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (2, 11, 'VENDA', 1)"));
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (3, 11, 'VENDA', 2)"));
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND) VALUES (4, 12, 'OS', 1, 2)"));
    const auto pgt = [&](int cod, int fat, const char* tipo, double val, int cli, int os) {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_COD_BCO) "
                "VALUES (?, ?, ?, ?, ?, ?, 2)"),
              {cod, fat, s(tipo), val, cli, os});
    };
    pgt(1, 10, "DIN", 100, 9, -1); // another customer than its sale's: 7
    pgt(2, 11, "DIN", 100, 8, -1); // one of its sales' customers: stays
    pgt(3, 12, "DIN", 12, 8, -1);
    pgt(4, 12, "CHQ", 18, 8, -1);  // deposit 30
    pgt(5, 13, "DIN", 80, 7, 1);   // total alone: the change of 20 goes back
    pgt(6, 13, "CHQ", 20, 7, -1);
    pgt(7, 14, "DIN", 120, 7, 1);  // holds the change already
    for (int f : {13, 14})
        b.Sql(s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR) VALUES (?, ?, 20)"), {f, f});
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_PGT, CM_COD_BCO_CTA, CM_VALOR) VALUES (1, 4, 9, 18)")); // cheque on 9, not 2
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_PGT, CM_COD_BCO_CTA, CM_VALOR) VALUES (2, 3, 9, 12)")); // cash keeps its own
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_VALE, CM_VALOR) VALUES (3, 55, 1)"));                   // its voucher is gone

    TManutRecebimentos job(*b.dm);
    EXPECT_EQ(job.PgtCliVndErrado(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_PGT_VND WHERE CM_COD_PGT = 1")).toInt(), 7);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_PGT_VND WHERE CM_COD_PGT = 2")).toInt(), 8);
    EXPECT_EQ(job.RecalcSinal(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 30.00);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SINAL FROM TAB_VND_BAL WHERE CM_COD_VND = 2")).toDouble(), 30.00);
    EXPECT_EQ(job.DesfazTrocoMigracao(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 5")).toDouble(), 100.00);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 7")).toDouble(), 120.00);
    EXPECT_EQ(job.BancoCtaPgtVnd(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_BCO_CTA FROM TAB_CONTAS WHERE CM_COD_CONTA = 1")).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_BCO_CTA FROM TAB_CONTAS WHERE CM_COD_CONTA = 2")).toInt(), 9);
    EXPECT_EQ(job.ValesApagados(), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = 3"), 0);

    // A second run of each finds nothing to change.
    EXPECT_EQ(job.PgtCliVndErrado(), 0);
    EXPECT_EQ(job.RecalcSinal(), 0);
    EXPECT_EQ(job.DesfazTrocoMigracao(), 0);
    EXPECT_EQ(job.BancoCtaPgtVnd(), 0);
    EXPECT_EQ(job.ValesApagados(), 0);
}

TEST_F(ManutJobs, TheEngineHasEveryJobOfTheRunOrderAndRefusesAFlagItDoesNotKnow)
{
    for (const char* f : {"bRelancaTarifaJurosBoleto", "bMigraAplicacaoSimples", "bComissaoRepetida", "bRecalcComissao",
                          "bBancoCtaPgtVnd", "bRemovAcentosCategDescr", "bValesApagados", "bNovoCadFun", "bAjustaCarteira",
                          "bDesfazTrocoMigracao", "bPgtCliVndErrado", "bRecalcSinal", "bVerificaQuitadas", "bPgtDplNaoMigrados",
                          "bCriaComissTotaldosServicos"})
        EXPECT_TRUE(TMotorManut::Disponivel(s(f))) << f;
    for (const QString& f : TMotorManut::Ordem())
        EXPECT_TRUE(TMotorManut::Disponivel(f)) << f.toStdString();
    EXPECT_FALSE(TMotorManut::Disponivel(s("bNaoExiste")));
}

TEST_F(ManutJobs, PaymentsOfAMissingInvoiceGoOnlyAfterTheSafetyCopy)
{
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL) VALUES (5, 10)"));
    const struct {
        int cod;
        QVariant fat;
        bool fica;
    } pgts[] = {{1, 5, true}, {2, 6, false}, {3, -1, true}, {4, QVariant(), true}};
    for (const auto& p : pgts)
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (?, ?, 'DIN', 10)"), {p.cod, p.fat});
    ASSERT_TRUE(TMotorManut::Disponivel(s("bPgtSemFatura"))) << "the backup module fills the safety copy";
    const auto copia = TMotorManut::CopiaSeguranca();
    TMotorManut motor(*b.dm);
    class TSemProgresso : public IProgressoManut {
    public:
        void Fazendo(const QString&, const QString&) override {}
        void Passo(int, int) override {}
    } p;
    {
        // No copy, nothing deleted, the job not done.
        TMotorManut::CopiaSeguranca() = [](TDMPrincipal&) { return false; };
        const auto r = motor.Executa({s("bPgtSemFatura")}, p);
        TMotorManut::CopiaSeguranca() = copia;
        EXPECT_FALSE(r.bOk);
        EXPECT_TRUE(r.sErro.contains(s("cópia do banco de dados")));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_PGT_VND"), 4);
    }
    const auto r = motor.Executa({s("bPgtSemFatura")}, p);
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    for (const auto& pg : pgts)
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ?", {pg.cod}), pg.fica ? 1 : 0) << pg.cod;
    EXPECT_GE(QDir(QFileInfo(b.dm->DBAUTO().databaseName()).absolutePath()).entryList({s("CopiaSegur*")}).size(), 1);
}

TEST_F(ManutJobs, ShippedFileRefreshesTakeOutOnlyTheOldCopiesByTheirMasks)
{
    b.inst.Escreve(s("NFSE/Cidades.ini"), "velho");
    b.inst.Escreve(s("NFSE/leiame.txt"), "fica");
    b.inst.Escreve(s("NFSE/GINFES/x.ini"), "fica");
    b.inst.Escreve(s("Schemas/nfe_v4.00.xsd"), "velho");
    b.inst.Escreve(s("Schemas/meu.txt"), "fica");
    class TSemProgresso : public IProgressoManut {
    public:
        void Fazendo(const QString&, const QString&) override {}
        void Passo(int, int) override {}
    } p;
    TMotorManut motor(*b.dm);
    // No report folder: nothing to take out, and the job is done.
    const auto r = motor.Executa({s("bAtualizaRave"), s("bAtuNFSEINI"), s("bAtualizaSchemasNFE")}, p);
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_EQ(r.asFeitas, QStringList({s("bAtualizaSchemasNFE"), s("bAtuNFSEINI"), s("bAtualizaRave")}));
    EXPECT_FALSE(b.inst.Existe(s("NFSE/Cidades.ini")));
    EXPECT_TRUE(b.inst.Existe(s("NFSE/leiame.txt")));
    EXPECT_TRUE(b.inst.Existe(s("NFSE/GINFES/x.ini")));
    EXPECT_TRUE(b.inst.Existe(s("Schemas/meu.txt")));
    // The shipped schema took the old copy's place.
    QFile schema(b.inst.Caminho(s("Schemas/nfe_v4.00.xsd")));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    EXPECT_GT(schema.size(), 100);
}
