// The customer balance computation under the balances window's filters (customer, period,
// vehicle text, overdue only): each part by the "DEV" and "ABE" rules, the per-customer list and
// its sums, and the blocking check reading the same computation.
#include "posting/CliBloq.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kCliSaldo = 30;
constexpr int kOutroCliSaldo = 31;

class SaldosCli : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;
    int chave = 1;

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        cliente(kCliSaldo, "BETA AUTO", "ZETA");
        cliente(kOutroCliSaldo, "ALFA PECAS", "OMEGA");
        b.Sql(s("UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_BLT = 'N', CM_PGT_PRV = 'N', CM_PGT_DEP = 'N', CM_PGT_CHQ = 'N', "
                "CM_PGT_CAR = 'N', CM_OS_CAIXA = 'N', CM_OS_CARTEIRA = 'N', CM_OS_ABERTO_COM_SAIDA = 'N', "
                "CM_OS_ABERTO_SEM_SAIDA = 'N', CM_VND_CAIXA = 'N', CM_VND_CARTEIRA = 'N', CM_VND_ABERTO = 'N'"));
    }
    void exec(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void cliente(int cod, const char* nome, const char* fantasia)
    {
        exec(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_BLOQ_SALDO, CM_ATI_VO) VALUES (?, ?, ?, 'S', 'True')"),
             {cod, s(nome), s(fantasia)});
    }
    // The shop's shipped rules.
    void regrasPadrao()
    {
        marca("ABE", {s("CM_OS_CARTEIRA"), s("CM_VND_CARTEIRA"), s("CM_PGT_PRV"), s("CM_PGT_BLT"), s("CM_PGT_DEP")});
        marca("DEV", {s("CM_PGT_PRV"), s("CM_PGT_BLT"), s("CM_PGT_DEP")});
    }
    void marca(const char* tipo, const QStringList& colunas)
    {
        for (const QString& c : colunas)
            exec(s("UPDATE TAB_CFG_SALDO_CLI SET ") + c + s(" = 'S' WHERE CM_TIPO = ?"), {s(tipo)});
    }
    int pagamento(int cli, const char* tipo, int dias, double valor, const char* baixa = "N", int fatura = 0)
    {
        const int cod = chave++;
        exec(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT, CM_COD_FATURA) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {cod, cli, s(tipo), hoje.addDays(dias), valor, s(baixa), fatura});
        return cod;
    }
    void ordem(int cod, int cli, const char* status, double total, double sinal, const QDate& entrada = QDate(2026, 5, 2),
               const QDate& saida = QDate(), const char* vec = "GOL 1.0")
    {
        exec(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_DAT_ENT, CM_DAT_SAI, "
               "CM_VAL_TOT, CM_VAL_SINAL, CM_VEC, CM_PLC_VEC) VALUES (?, 'OS', ?, ?, ?, ?, ?, ?, ?, ?, 'ABC1234')"),
             {cod, cod, cli, s(status), entrada, saida.isValid() ? QVariant(saida) : QVariant(QMetaType(QMetaType::QDate)),
              total, sinal, s(vec)});
    }
    void venda(int cod, int cli, const char* status, double total, double sinal)
    {
        exec(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, CM_DAT_VND, CM_VAL_TOT, "
               "CM_VAL_SINAL) VALUES (?, ?, ?, 'VENDA', ?, ?, ?, ?)"),
             {cod, cod + 1000, cli, s(status), QDateTime(QDate(2026, 6, 3), QTime(15, 40)), total, sinal});
    }
    void itemFatura(int fatura, int os)
    {
        exec(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_COD_OS) VALUES (?, ?, ?)"),
             {chave++, fatura, os});
    }
    TCliBloq::TFiltro filtro(int cli = kCliSaldo)
    {
        TCliBloq::TFiltro f;
        f.iCodCli = cli;
        return f;
    }
};

TEST_F(SaldosCli, PartsByTheRulesAndTheFilters)
{
    struct Caso {
        const char* nome;
        std::function<void(TCliBloq::TFiltro&)> prepara;
        double atrasado, emAberto;
    } casos[] = {
        {"portfolio order counts less its deposit, an open one does not",
         [&](TCliBloq::TFiltro&) {
             regrasPadrao();
             ordem(1, kCliSaldo, "CARTEIRA", 300, 50);
             ordem(2, kCliSaldo, "EM ABERTO", 80, 0);
         },
         0, 250},
        {"insured portfolio order counts at its deductible less its deposit",
         [&](TCliBloq::TFiltro&) {
             regrasPadrao();
             ordem(1, kCliSaldo, "CARTEIRA", 5000, 100);
             exec(s("UPDATE TAB_CAD_OS SET CM_COD_SEG = 4, CM_FRAN_QUIA = 800, CM_TOT_SEG = 4200 WHERE CM_COD_OS = 1"));
             ordem(2, kCliSaldo, "CARTEIRA", 300, 0);
             exec(s("UPDATE TAB_CAD_OS SET CM_COD_SEG = 0, CM_FRAN_QUIA = 0 WHERE CM_COD_OS = 2"));
         },
         0, 1000},
        {"card never counts by default, even unsettled",
         [&](TCliBloq::TFiltro&) {
             regrasPadrao();
             pagamento(kCliSaldo, "CAR", -3, 40);
             pagamento(kCliSaldo, "CAR", 3, 40);
         },
         0, 0},
        {"planned receipt due yesterday is overdue",
         [&](TCliBloq::TFiltro&) {
             regrasPadrao();
             pagamento(kCliSaldo, "PRV", -1, 100);
         },
         100, 0},
        {"planned receipt due today is open",
         [&](TCliBloq::TFiltro&) {
             regrasPadrao();
             pagamento(kCliSaldo, "PRV", 0, 100);
         },
         0, 100},
        {"due today disappears under overdue only",
         [&](TCliBloq::TFiltro& f) {
             regrasPadrao();
             pagamento(kCliSaldo, "PRV", 0, 100);
             ordem(1, kCliSaldo, "CARTEIRA", 60, 0);
             f.bApenasAtrasados = true;
         },
         0, 0},
        {"an open kind already overdue counts nowhere",
         [&](TCliBloq::TFiltro&) {
             marca("ABE", {s("CM_PGT_CHQ")});
             pagamento(kCliSaldo, "CHQ", -2, 70);
         },
         0, 0},
        {"settled never counts, an empty flag does",
         [&](TCliBloq::TFiltro&) {
             regrasPadrao();
             pagamento(kCliSaldo, "BLT", -5, 10, "S");
             pagamento(kCliSaldo, "BLT", -5, 20, "");
         },
         20, 0},
        {"open with exit date: entry and exit both in the period",
         [&](TCliBloq::TFiltro& f) {
             marca("ABE", {s("CM_OS_ABERTO_COM_SAIDA")});
             ordem(1, kCliSaldo, "EM ABERTO", 100, 0, QDate(2026, 5, 2), QDate(2026, 5, 10));
             ordem(2, kCliSaldo, "EM ABERTO", 200, 0, QDate(2026, 5, 2), QDate(2026, 6, 10));
             ordem(3, kCliSaldo, "EM ABERTO", 400, 0, QDate(2026, 5, 2));
             f.bPeriodo = true;
             f.dataIni = QDate(2026, 5, 1);
             f.dataFim = QDate(2026, 5, 31);
         },
         0, 100},
        {"open without exit date only",
         [&](TCliBloq::TFiltro&) {
             marca("ABE", {s("CM_OS_ABERTO_SEM_SAIDA")});
             ordem(1, kCliSaldo, "EM ABERTO", 100, 0, QDate(2026, 5, 2), QDate(2026, 5, 10));
             ordem(3, kCliSaldo, "EM ABERTO", 400, 0, QDate(2026, 5, 2));
         },
         0, 400},
        {"vehicle text keeps the matching order, drops sales and other orders",
         [&](TCliBloq::TFiltro& f) {
             regrasPadrao();
             ordem(1, kCliSaldo, "CARTEIRA", 100, 0, QDate(2026, 5, 2), QDate(), "GOL 1.0");
             ordem(2, kCliSaldo, "CARTEIRA", 200, 0, QDate(2026, 5, 2), QDate(), "UNO");
             venda(1, kCliSaldo, "CARTEIRA", 500, 0);
             f.sVeiculo = s("GOL");
         },
         0, 100},
        {"vehicle text is matched as typed",
         [&](TCliBloq::TFiltro& f) {
             regrasPadrao();
             ordem(1, kCliSaldo, "CARTEIRA", 100, 0);
             f.sVeiculo = s("gol");
         },
         0, 0},
        {"portfolio sale counts less its deposit",
         [&](TCliBloq::TFiltro&) {
             regrasPadrao();
             venda(1, kCliSaldo, "CARTEIRA", 90.5, 10.25);
             venda(2, kCliSaldo, "EM ABERTO", 90, 0);
         },
         0, 80.25},
        {"all switches off count nothing",
         [&](TCliBloq::TFiltro&) {
             pagamento(kCliSaldo, "PRV", -1, 100);
             ordem(1, kCliSaldo, "CARTEIRA", 100, 0);
             venda(1, kCliSaldo, "CARTEIRA", 100, 0);
         },
         0, 0},
    };
    for (const Caso& c : casos) {
        b.Sql(s("DELETE FROM TAB_PGT_VND"));
        b.Sql(s("DELETE FROM TAB_CAD_OS"));
        b.Sql(s("DELETE FROM TAB_VND_BAL"));
        b.Sql(s("DELETE FROM TAB_CAD_CLI WHERE CM_COD_CLI IN (30, 31)"));
        SetUp();
        TCliBloq::TFiltro f = filtro();
        c.prepara(f);
        TCliBloq regras(*b.dm);
        const TCliBloq::TTotais t = regras.Totais(f);
        EXPECT_EQ(t.dAtrasado, TCentavos::DeReais(c.atrasado)) << c.nome;
        EXPECT_EQ(t.dEmAberto, TCentavos::DeReais(c.emAberto)) << c.nome;
        const QList<TCliBloq::TSaldoCliente> lista = regras.Saldos(f);
        EXPECT_EQ(lista.size(), (c.atrasado > 0 || c.emAberto > 0) ? 1 : 0) << c.nome;
        EXPECT_EQ(regras.Itens(f).isEmpty(), lista.isEmpty()) << c.nome;
        if (!f.bPeriodo && f.sVeiculo.isEmpty() && !f.bApenasAtrasados) {
            TFrmQuerys1 querys(*b.dm);
            EXPECT_EQ(querys.ClienteDevedor(kCliSaldo), c.atrasado > 0) << c.nome;
            EXPECT_EQ(querys.ClienteEmAberto(kCliSaldo), c.emAberto > 0) << c.nome;
        }
    }
}

TEST_F(SaldosCli, OpenPaymentAndPortfolioOrderAddUpPerCustomer)
{
    regrasPadrao();
    pagamento(kCliSaldo, "BLT", 5, 100);
    ordem(1, kCliSaldo, "CARTEIRA", 100, 0);
    pagamento(kOutroCliSaldo, "DEP", -2, 30);
    TCliBloq regras(*b.dm);
    const QList<TCliBloq::TSaldoCliente> lista = regras.Saldos(filtro(0));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].iCodCli, kOutroCliSaldo); // "ALFA PECAS" before "BETA AUTO"
    EXPECT_EQ(lista[0].totais.dAtrasado, TCentavos::DeReais(30));
    EXPECT_EQ(lista[1].totais.dEmAberto, TCentavos::DeReais(200));
    EXPECT_EQ(lista[1].totais.AReceber(), TCentavos::DeReais(200));
    const QList<TCliBloq::TSaldoCliente> porFantasia = regras.Saldos(filtro(0), true);
    ASSERT_EQ(porFantasia.size(), 2);
    EXPECT_EQ(porFantasia[0].iCodCli, kOutroCliSaldo); // "OMEGA" before "ZETA"
    const TCliBloq::TTotais geral = regras.Totais(filtro(0));
    EXPECT_EQ(geral.dAtrasado, TCentavos::DeReais(30));
    EXPECT_EQ(geral.dEmAberto, TCentavos::DeReais(200));
    EXPECT_EQ(regras.Saldos(filtro(kCliSaldo)).size(), 1);
}

// An invoice of two orders of the same car: its payment is one debt, not two.
TEST_F(SaldosCli, PaymentCountsOnceWhenItsInvoiceHoldsTwoMatchingOrders)
{
    regrasPadrao();
    ordem(1, kCliSaldo, "QUITADA", 100, 0, QDate(2026, 5, 2), QDate(), "GOL 1.0");
    ordem(2, kCliSaldo, "QUITADA", 100, 0, QDate(2026, 5, 3), QDate(), "GOL 1.6");
    itemFatura(7, 1);
    itemFatura(7, 2);
    pagamento(kCliSaldo, "BLT", -1, 150, "N", 7);
    pagamento(kCliSaldo, "BLT", -1, 99, "N", 8); // another invoice, no matching order
    TCliBloq::TFiltro f = filtro();
    f.sVeiculo = s("GOL");
    TCliBloq regras(*b.dm);
    EXPECT_EQ(regras.Totais(f).dAtrasado, TCentavos::DeReais(150));
    const QList<TCliBloq::TSaldoCliente> lista = regras.Saldos(f);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].totais.dAtrasado, TCentavos::DeReais(150));
    EXPECT_EQ(regras.Itens(f).size(), 1);
}

} // namespace
