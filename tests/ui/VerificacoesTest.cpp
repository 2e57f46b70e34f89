// The posting module's checks after payments change: the payment control of orders and sales,
// the customer's portfolio and its repeated rows, the paid status of invoices, supplier payments
// and insurer receipts (all in cents), the CEST lookup with its picker, and the small helpers
// of discounts, staff kinds, the IBPT table and the certificate notice.
#include "database/ErroBanco.h"
#include "ui/FrmFuncoes.h"
#include "ui/FrmSelCEST.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "posting/Querys1.h"
#include "context/Senhas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "services/LinhasOsTeste.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

qint64 centavosVerificacoesTeste(const QVariant& v) { return qRound64(v.toDouble() * 100.0); }

QString textoVerificacoesTeste(TTesteBanco& b, const QString& sql, int chave)
{
    return b.Valor(sql.arg(chave)).toString();
}

// The order with its payment-control row (when `controle`), status "EM ABERTO".
void ordemVerificacoesTeste(TTesteBanco& b, int iCodOS, std::optional<double> controle, const QString& status = s("EM ABERTO"))
{
    ExecutaSql(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_STA_TUS) VALUES (?, 'OS', ?)"), {iCodOS, status});
    if (controle)
        ExecutaSql(b, s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_VAL_TOT, CM_TOT_DES, CM_TOT_PGO, CM_DIV_RST) "
                        "VALUES (?, ?, ?, 0, 0, 0)"),
                   {iCodOS + 1000, iCodOS, *controle});
}

struct TPagamentoTeste {
    const char* tipo;
    double valor;
    const char* baixa;
};

int g_proximoPgtTeste = 5000;

// A payment row of an order, a sale or an invoice (-1 where it has none).
void pagamentoVerificacoesTeste(TTesteBanco& b, const TPagamentoTeste& p, int iCodOS, int iCodVnd, int iCodFatura = -1,
                                int iCodCli = -1)
{
    ExecutaSql(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_OS, CM_COD_VND, CM_COD_FATURA, CM_TIP_PGT, "
                    "CM_VAL_PGT, CM_BAX_PGT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {++g_proximoPgtTeste, iCodCli, iCodOS, iCodVnd, iCodFatura, QString::fromLatin1(p.tipo), p.valor,
                QString::fromLatin1(p.baixa)});
}

} // namespace

// ---- payment control of orders and sales ----------------------------------------------------------

// Cards and cheques count whether settled or not, other payments once settled; the order's status
// is "OK" when they cover its total, "PD" when not, empty without any payment row; without a
// control row nothing changes.
TEST(StatusOS, PaidCountsCardsChequesAndSettledPayments)
{
    const struct {
        const char* caso;
        std::optional<double> total; // no control row when empty
        std::vector<TPagamentoTeste> pagamentos;
        const char* status;
        double pago, resto;
    } casos[] = {
        {"an open card payment counts", 100.0, {{"CAR", 100.0, "N"}}, "OK", 100.0, 0.0},
        {"a settled cash payment counts", 100.0, {{"DIN", 100.0, "S"}}, "OK", 100.0, 0.0},
        {"an open cash payment does not", 100.0, {{"DIN", 100.0, "N"}}, "PD", 0.0, 100.0},
        {"an open cheque and settled cash", 100.0, {{"CHQ", 60.0, "N"}, {"DIN", 40.0, "S"}}, "OK", 100.0, 0.0},
        {"a settled portfolio row counts, a planned open one not", 80.0, {{"DPL", 50.0, "S"}, {"PRV", 30.0, "N"}}, "PD", 50.0,
         30.0},
        {"a cent short", 100.0, {{"DIN", 99.99, "S"}}, "PD", 99.99, 0.01},
        {"cents that add up", 0.80, {{"DIN", 0.70, "S"}, {"CAR", 0.10, "N"}}, "OK", 0.80, 0.0},
        {"no payment row: empty status", 100.0, {}, "", 0.0, 100.0},
        {"no control row: nothing changes", std::nullopt, {{"DIN", 100.0, "S"}}, "EM ABERTO", 0.0, 0.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        ordemVerificacoesTeste(b, 10, c.total);
        ordemVerificacoesTeste(b, 11, 100.0); // another order's payments and status stay apart
        pagamentoVerificacoesTeste(b, {"DIN", 100.0, "S"}, 11, -1);
        for (const auto& p : c.pagamentos)
            pagamentoVerificacoesTeste(b, p, 10, -1);
        TFrmQuerys1(*b.dm).StatusOS(10);
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = %1"), 10), s(c.status));
        EXPECT_FALSE(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")).isNull());
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = %1"), 11), s("EM ABERTO"));
        if (c.total) {
            EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_OS = 10"))),
                      qRound64(c.pago * 100));
            EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_DIV_RST FROM TAB_CTR_PGT WHERE CM_COD_OS = 10"))),
                      qRound64(c.resto * 100));
        }
    }
}

TEST(StatusOS, AMissingOrderChangesNothing)
{
    TTesteBanco b;
    ExecutaSql(b, s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) VALUES (1, 99, 50, 7, 7)"));
    pagamentoVerificacoesTeste(b, {"DIN", 50.0, "S"}, 99, -1);
    TFrmQuerys1(*b.dm).StatusOS(99);
    EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_CTR_PGT = 1"))), 700);
}

// A sale's rest is its total less what was paid and its discount; its status is not touched. A
// missing sale is told, and its control row (if any) is still brought up to date.
TEST(StatusVnd, TheRestLeavesOutTheDiscount)
{
    for (const bool bVendaExiste : {true, false}) {
        SCOPED_TRACE(bVendaExiste ? "sale" : "missing sale");
        TTesteBanco b;
        if (bVendaExiste)
            ExecutaSql(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_STA_TUS, CM_VAL_TOT) VALUES (20, 'FATURADA', 100)"));
        ExecutaSql(b, s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_VND, CM_VAL_TOT, CM_TOT_DES) VALUES (3, 20, 100, 10)"));
        for (const TPagamentoTeste& p : {TPagamentoTeste{"DIN", 50.0, "S"}, {"CAR", 20.0, "N"}, {"DIN", 30.0, "N"}})
            pagamentoVerificacoesTeste(b, p, -1, 20);
        TFrmQuerys1(*b.dm).StatusVnd(20);
        EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_CTR_PGT = 3"))), 7000);
        EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_DIV_RST FROM TAB_CTR_PGT WHERE CM_COD_CTR_PGT = 3"))), 2000);
        EXPECT_EQ(b.msg.Textos(), bVendaExiste ? QStringList() : QStringList{s("Nenhuma Venda")});
        if (bVendaExiste)
            EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = %1"), 20), s("FATURADA"));
    }
}

// ---- the customer's portfolio ------------------------------------------------------------------

namespace {

constexpr int kCliCart = 77;

struct TLinhaCartTeste {
    double valor;
    const char* baixa; // before the recalculation
    int iCodOS;        // 0: none
};

struct TPgtDplTeste {
    const char* tipo;
    double valor;
    const char* baixa;
};

// The customer (limit 500,00, closing days "05/20"), his portfolio rows due one day after the
// other in the order given, and what he paid towards the portfolio.
void carteiraVerificacoesTeste(TTesteBanco& b, const std::vector<TLinhaCartTeste>& linhas, const std::vector<TPgtDplTeste>& pagos)
{
    ExecutaSql(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_LIM_CSG, CM_DIA_FCH, CM_CRE_DIT, CM_SAL_DO) "
                    "VALUES (?, 'CLIENTE DA CARTEIRA', 500, '05/20', 0, 0)"),
               {kCliCart});
    int dia = 1, chave = 100;
    for (const auto& l : linhas) {
        ExecutaSql(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_OS, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) "
                        "VALUES (?, ?, ?, 'DPL', ?, ?, ?)"),
                   {++chave, kCliCart, l.iCodOS ? QVariant(l.iCodOS) : QVariant(QMetaType::fromType<int>()), l.valor,
                    QString::fromLatin1(l.baixa), QDateTime(QDate(2024, 3, dia++), QTime(9, 0))});
    }
    int k = 0;
    for (const auto& p : pagos)
        ExecutaSql(b, s("INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT) VALUES (?, ?, ?, ?, ?)"),
                   {++k, kCliCart, QString::fromLatin1(p.tipo), p.valor, QString::fromLatin1(p.baixa)});
}

QString baixasVerificacoesTeste(TTesteBanco& b)
{
    QSqlQuery q(b.dm->DBAUTO());
    q.exec(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'DPL' ORDER BY CM_DAT_PGT"));
    QString r;
    while (q.next())
        r += q.value(0).toString();
    return r;
}

} // namespace

// The open rows are settled oldest first with what was paid in less what is settled already;
// the first row the credit cannot cover stops the walk unless the setting is "QT"; unpaid slips
// count only when the setting says so; the credit is compared in cents.
TEST(Carteira, SettlesTheOldestRowsWithWhatWasPaidIn)
{
    const struct {
        const char* caso;
        const char* calcCart;
        const char* bltPago;
        bool bGeral;
        std::vector<TLinhaCartTeste> linhas;
        std::vector<TPgtDplTeste> pagos;
        const char* baixas; // after
        qint64 credito, aberto, semBaixa;
    } casos[] = {
        {"80 does not fit and stops the walk", "", "False", false, {{50, "N", 0}, {80, "N", 0}, {20, "N", 0}}, {{"DIN", 110, "S"}},
         "SNN", 6000, 10000, 0},
        {"with QT the 20 after it is settled", "QT", "False", false, {{50, "N", 0}, {80, "N", 0}, {20, "N", 0}},
         {{"DIN", 110, "S"}}, "SNS", 4000, 8000, 0},
        {"an unpaid slip settles nothing while slips count once paid", "", "False", false, {{50, "N", 0}, {80, "N", 0}},
         {{"BLT", 110, "N"}}, "NN", 0, 13000, 11000},
        {"any other setting counts the unpaid slip at once", "", "True", false, {{50, "N", 0}, {80, "N", 0}},
         {{"BLT", 110, "N"}}, "SN", 6000, 8000, 11000},
        {"a paid slip counts", "", "False", false, {{50, "N", 0}}, {{"BLT", 60, "S"}, {"CHQ", 5, "N"}}, "S", 1500, 0, 500},
        {"a credit of 0,70 settles 0,40 and then 0,30", "", "False", false, {{0.40, "N", 0}, {0.30, "N", 0}},
         {{"DIN", 0.50, "S"}, {"DIN", 0.20, "S"}}, "SS", 0, 0, 0},
        {"settled rows use up their share of the credit", "", "False", false, {{50, "S", 0}, {80, "N", 0}, {20, "N", 0}},
         {{"DIN", 110, "S"}}, "SNN", 6000, 10000, 0},
        {"rows settled wrongly stay so without a general recalculation", "", "False", false,
         {{50, "N", 0}, {80, "S", 0}, {20, "S", 0}}, {{"DIN", 110, "S"}}, "NSS", 1000, 5000, 0},
        {"a general recalculation reopens them and settles from the start", "", "False", true,
         {{50, "N", 0}, {80, "S", 0}, {20, "S", 0}}, {{"DIN", 110, "S"}}, "SNN", 6000, 10000, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        ExecutaSql(b, s("UPDATE TAB_CON_FIG SET CM_CALC_CART = ?, CM_BLT_CART_PGO = ?"),
                   {QString::fromLatin1(c.calcCart), QString::fromLatin1(c.bltPago)});
        carteiraVerificacoesTeste(b, c.linhas, c.pagos);
        TFrmQuerys1 q(*b.dm);
        const TFrmQuerys1::TCarteira r = q.NovoRecalcCart(kCliCart, c.bGeral);
        EXPECT_EQ(baixasVerificacoesTeste(b), s(c.baixas));
        EXPECT_EQ(r.iCreditoCart.Centavos(), c.credito);
        EXPECT_EQ(r.iSaldoUti.Centavos(), c.aberto);
        EXPECT_EQ(r.iSaldoPagarCart.Centavos(), c.aberto - c.credito);
        EXPECT_EQ(r.iLimite.Centavos(), 50000);
        EXPECT_EQ(r.iLimiteDisp.Centavos(), 50000 + c.credito - c.aberto);
        EXPECT_EQ(r.iTotSemBaixa.Centavos(), c.semBaixa);
        EXPECT_EQ(r.sDiasPgtCart, s("05/20"));
        EXPECT_EQ(q.Carteira.iLimiteDisp, r.iLimiteDisp);
        EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_CRE_DIT FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1").arg(kCliCart))),
                  c.credito);
        EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_SAL_DO FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1").arg(kCliCart))),
                  c.aberto - c.credito);
        // A row settled by this recalculation carries the day it was settled.
        const int semData = b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S' AND CM_DAT_BXA IS NULL "
                                      "AND CM_TIP_PGT = 'DPL'"))
                                .toInt();
        const int jaBaixadas = int(std::count_if(c.linhas.begin(), c.linhas.end(), [&](const TLinhaCartTeste& l) {
            return !c.bGeral && QLatin1String(l.baixa) == QLatin1String("S");
        }));
        EXPECT_EQ(semData, jaBaixadas);
        // Run again, nothing more is settled.
        EXPECT_EQ(q.NovoRecalcCart(kCliCart, false).iCreditoCart.Centavos(), c.credito);
        EXPECT_EQ(baixasVerificacoesTeste(b), s(c.baixas));
    }
}

// The order of a row the walk settles has its payment control brought up to date; a general
// recalculation does it for the order of every row it walks.
TEST(Carteira, TheOrdersOfTheWalkedRowsGetTheirPaymentControl)
{
    for (const bool bGeral : {false, true}) {
        SCOPED_TRACE(bGeral ? "general" : "plain");
        TTesteBanco b;
        ordemVerificacoesTeste(b, 31, 50.0);
        ordemVerificacoesTeste(b, 32, 80.0);
        // The order of the row left open had a stale status; only a general recalculation rereads it.
        ExecutaSql(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'XX' WHERE CM_COD_OS = 32"));
        carteiraVerificacoesTeste(b, {{50, "N", 31}, {80, "N", 32}}, {{"DIN", 60, "S"}});
        TFrmQuerys1(*b.dm).NovoRecalcCart(kCliCart, bGeral);
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = %1"), 31), s("OK"));
        EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_OS = 31"))), 5000);
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = %1"), 32),
                  bGeral ? s("PD") : s("XX"));
    }
}

// A statement refused half-way leaves nothing of the recalculation behind and is reported: the
// rows settled before it are open again and the customer's figures are as they were.
TEST(Carteira, ARefusalHalfWayIsReportedAndUndoesTheWalk)
{
    TTesteBanco b;
    carteiraVerificacoesTeste(b, {{50, "N", 0}, {20, "N", 0}}, {{"DIN", 110, "S"}});
    b.Sql(s("CREATE EXCEPTION E_TESTE_CARTEIRA 'cliente recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_CARTEIRA_BU FOR TAB_CAD_CLI BEFORE UPDATE AS BEGIN "
            "IF (NEW.CM_CRE_DIT IS DISTINCT FROM OLD.CM_CRE_DIT) THEN EXCEPTION E_TESTE_CARTEIRA; END"));
    TFrmQuerys1 q(*b.dm);
    EXPECT_THROW(q.NovoRecalcCart(kCliCart, false), TErroBanco);
    EXPECT_EQ(baixasVerificacoesTeste(b), s("NN"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_DAT_BXA IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(centavosVerificacoesTeste(b.Valor(s("SELECT CM_CRE_DIT FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1").arg(kCliCart))), 0);
    // Nothing is left open on the connection: the next recalculation runs in a fresh unit.
    b.Sql(s("DROP TRIGGER TESTE_CARTEIRA_BU"));
    EXPECT_EQ(q.NovoRecalcCart(kCliCart, false).iCreditoCart.Centavos(), 4000);
    EXPECT_EQ(baixasVerificacoesTeste(b), s("SS"));
}

TEST(Carteira, AMissingCustomerChangesNothing)
{
    TTesteBanco b;
    ExecutaSql(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT) VALUES (1, 4321, 'DPL', 10, 'N')"));
    ExecutaSql(b, s("INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT) VALUES (1, 4321, 'DIN', 10, 'S')"));
    const TFrmQuerys1::TCarteira r = TFrmQuerys1(*b.dm).NovoRecalcCart(4321, true);
    EXPECT_EQ(r.iCreditoCart.Centavos(), 0);
    EXPECT_EQ(r.iSaldoUti.Centavos(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 1")).toString(), s("N"));
}

// One portfolio row per sale and per order stays; rows of no document (a key not above 0),
// other kinds and other customers are left alone; rows marked for deletion go.
TEST(Carteira, ApagaCartDuplicKeepsOneRowPerDocument)
{
    TTesteBanco b;
    const struct {
        int cod, cli;
        const char* tipo;
        int os, vnd;
        bool fica;
    } linhas[] = {
        {101, kCliCart, "DPL", -1, 5, true},  {102, kCliCart, "DPL", -1, 5, false}, {103, kCliCart, "DPL", -1, 5, false},
        {104, kCliCart, "DPL", -1, 6, true},  {105, kCliCart, "DPL", 9, -1, true},  {106, kCliCart, "DPL", 9, -1, false},
        {107, kCliCart, "DPL", 10, -1, true}, {108, kCliCart, "DPL", 11, -1, true}, {109, kCliCart, "DPL", 12, 0, true},
        {110, kCliCart, "DIN", -1, 5, true},  {111, 78, "DPL", -1, 5, true},        {112, 78, "DPL", -1, 5, true},
        {113, 78, "DEL", -1, 7, false},
    };
    for (const auto& l : linhas)
        ExecutaSql(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_COD_OS, CM_COD_VND, CM_VAL_PGT) "
                        "VALUES (?, ?, ?, ?, ?, 10)"),
                   {l.cod, l.cli, QString::fromLatin1(l.tipo), l.os, l.vnd});
    ExecutaSql(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT) VALUES (114, ?, 'DPL', 10)"), {kCliCart});
    TFrmQuerys1(*b.dm).ApagaCartDuplic(kCliCart);
    for (const auto& l : linhas)
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = %1").arg(l.cod)).toInt(), l.fica ? 1 : 0) << l.cod;
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = 114")).toInt(), 1);
}

// ---- paid status of an invoice's documents -----------------------------------------------------

// Due is the invoice's total and change; paid its cash, vouchers, cheques and cards, settled or
// not, and its slips and deposits once settled. Documents move from the old status only.
TEST(VerificaQuitados, DocumentsMoveBetweenFaturadaAndQuitada)
{
    const struct {
        const char* caso;
        double total, troco;
        std::vector<TPagamentoTeste> pagamentos;
        const char* antes[4];  // order, sale, receipt, second order
        const char* depois[4];
    } casos[] = {
        {"200 against 150 cash and an open slip of 50", 200, 0, {{"DIN", 150, "N"}, {"BLT", 50, "N"}},
         {"QUITADA", "QUITADA", "QUITADA", "CAIXA"}, {"FATURADA", "FATURADA", "FATURADA", "CAIXA"}},
        {"the slip settled", 200, 0, {{"DIN", 150, "N"}, {"BLT", 50, "S"}},
         {"FATURADA", "FATURADA", "FATURADA", "CANCELADA"}, {"QUITADA", "QUITADA", "QUITADA", "CANCELADA"}},
        {"change of 10 on 90 with 100 cash stays settled", 90, 10, {{"DIN", 100, "S"}},
         {"QUITADA", "FATURADA", "QUITADA", "FATURADA"}, {"QUITADA", "QUITADA", "QUITADA", "QUITADA"}},
        {"a planned row never settles", 100, 0, {{"PRV", 100, "S"}},
         {"FATURADA", "QUITADA", "FATURADA", "FATURADA"}, {"FATURADA", "FATURADA", "FATURADA", "FATURADA"}},
        {"nor a portfolio row", 100, 0, {{"DPL", 100, "S"}, {"DEP", 50, "N"}},
         {"QUITADA", "QUITADA", "QUITADA", "QUITADA"}, {"FATURADA", "FATURADA", "FATURADA", "FATURADA"}},
        {"vouchers, open cheques and cards, a settled deposit", 100, 0,
         {{"VAL", 10, "N"}, {"CHQ", 20, "N"}, {"CAR", 30, "N"}, {"DEP", 40, "S"}},
         {"FATURADA", "FATURADA", "FATURADA", "FATURADA"}, {"QUITADA", "QUITADA", "QUITADA", "QUITADA"}},
        {"cents that add up", 0.80, 0, {{"DIN", 0.70, "N"}, {"CAR", 0.10, "N"}},
         {"FATURADA", "FATURADA", "FATURADA", "FATURADA"}, {"QUITADA", "QUITADA", "QUITADA", "QUITADA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        ExecutaSql(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL) VALUES (1, ?)"), {c.total});
        ExecutaSql(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TOT_TAL) VALUES (2, 1000)"));
        if (c.troco > 0)
            ExecutaSql(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, CM_VAL_TROCO) VALUES (1, 1, ?)"),
                       {c.troco});
        for (const auto& p : c.pagamentos)
            pagamentoVerificacoesTeste(b, p, -1, -1, 1);
        ExecutaSql(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_STA_TUS) VALUES (41, 'OS', ?)"), {s(c.antes[0])});
        ExecutaSql(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_STA_TUS) VALUES (42, ?)"), {s(c.antes[1])});
        ExecutaSql(b, s("INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_RAZ_SOC, CM_STA_TUS) VALUES (43, 'PAGADOR', ?)"), {s(c.antes[2])});
        ExecutaSql(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_STA_TUS) VALUES (44, 'OS', ?)"), {s(c.antes[3])});
        // A document of another invoice, and an item's -1 references, are no documents of this one.
        ExecutaSql(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_STA_TUS) VALUES (45, 'OS', 'QUITADA')"));
        const struct {
            int fatura;
            const char* tipo;
            int os, vnd, rec;
        } itens[] = {{1, "OS", 41, -1, -1}, {1, "VENDA", -1, 42, -1}, {1, "RECIBO", -1, -1, 43}, {1, "FRANQUIA", 44, -1, -1},
                     {2, "OS", 45, -1, -1}};
        int k = 0;
        for (const auto& i : itens)
            ExecutaSql(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                            "CM_COD_REC_AVU) VALUES (?, ?, ?, ?, ?, ?)"),
                       {++k, i.fatura, QString::fromLatin1(i.tipo), i.os, i.vnd, i.rec});
        TFrmQuerys1 q(*b.dm);
        for (int vez = 0; vez < 2; ++vez) {
            q.VerificaQuitados(1);
            EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = %1"), 41), s(c.depois[0]));
            EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = %1"), 42), s(c.depois[1]));
            EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_REC_IBO WHERE CM_COD_REC = %1"), 43), s(c.depois[2]));
            EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = %1"), 44), s(c.depois[3]));
            EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = %1"), 45), s("QUITADA"));
        }
    }
}

// ---- supplier payments and insurer receipts ----------------------------------------------------

// Paid is every line in cash, credit, cards, third-party and own cheques, and slips and deposits
// once settled, added in cents; the purchase invoices the payment covers take its status.
TEST(VerificaQuitados, SupplierPaymentAndItsPurchaseInvoices)
{
    const struct {
        const char* caso;
        double total;
        std::vector<std::pair<const char*, std::pair<double, const char*>>> partes;
        const char* status;
    } casos[] = {
        {"500 = 250 cash + a settled slip of 250", 500, {{"DIN", {250, "N"}}, {"BLT", {250, "S"}}}, "QUITADA"},
        {"the slip still open", 500, {{"DIN", {250, "N"}}, {"BLT", {250, "N"}}}, "FATURADA"},
        {"an open deposit does not count, a settled one does", 300, {{"DEP", {100, "N"}}, {"DEP", {200, "S"}}, {"CHQ", {99.99, "N"}}},
         "FATURADA"},
        {"every other form counts open", 600, {{"CRD", {100, "N"}}, {"CCR", {100, "N"}}, {"CAR", {100, "N"}}, {"TER", {100, "N"}},
                                               {"CHQ", {100, "N"}}, {"DIN", {100, "N"}}}, "QUITADA"},
        {"0,70 + 0,10 against 0,80", 0.80, {{"DIN", {0.70, "N"}}, {"BLT", {0.10, "S"}}}, "QUITADA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        // The purchase invoices' table belongs to the supplier side: where it is not there yet
        // the test makes the columns of it this check writes.
        if (!b.dm->TemTabela(s("TAB_CAD_NF")))
            b.Sql(s("CREATE TABLE TAB_CAD_NF (CM_COD_NF INTEGER NOT NULL PRIMARY KEY, CM_STA_TUS VARCHAR(15))"));
        ExecutaSql(b, s("INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_VAL_TOT, CM_STA_TUS) VALUES (1, ?, 'FATURADA')"), {c.total});
        ExecutaSql(b, s("INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_VAL_TOT, CM_STA_TUS) VALUES (2, 10, 'FATURADA')"));
        int k = 0;
        for (const auto& [forma, v] : c.partes)
            ExecutaSql(b, s("INSERT INTO TAB_FOR_PGT_FORNEC (CM_COD_FOR_PGT, CM_COD_PGT_FOR, CM_FORMA, CM_VAL_PGT, CM_BAX_PGT) "
                            "VALUES (?, 1, ?, ?, ?)"),
                       {++k, QString::fromLatin1(forma), v.first, QString::fromLatin1(v.second)});
        for (const int nf : {11, 12, 13})
            ExecutaSql(b, s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_STA_TUS) VALUES (?, 'X')"), {nf});
        ExecutaSql(b, s("INSERT INTO TAB_CTR_NF_PGT_FORNEC (CM_COD_CTR_PGT_FORNEC, CM_COD_PGT_FOR, CM_COD_NF) VALUES (1, 1, 11)"));
        ExecutaSql(b, s("INSERT INTO TAB_CTR_NF_PGT_FORNEC (CM_COD_CTR_PGT_FORNEC, CM_COD_PGT_FOR, CM_COD_NF) VALUES (2, 1, 12)"));
        ExecutaSql(b, s("INSERT INTO TAB_CTR_NF_PGT_FORNEC (CM_COD_CTR_PGT_FORNEC, CM_COD_PGT_FOR, CM_COD_NF) VALUES (3, 2, 13)"));
        TFrmQuerys1(*b.dm).VerificaQuitadosFornec(1);
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = %1"), 1), s(c.status));
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = %1"), 2), s("FATURADA"));
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = %1"), 11), s(c.status));
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = %1"), 12), s(c.status));
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = %1"), 13), s("X"));
    }
}

// Received is the receipt's paid finance entries, in cents.
TEST(VerificaQuitados, InsurerReceipt)
{
    const struct {
        const char* caso;
        double total;
        std::vector<std::pair<double, const char*>> entradas;
        const char* status;
    } casos[] = {
        {"1000 against 999,99 paid", 1000, {{999.99, "PAGO"}}, "EM ABERTO"},
        {"1000 against 1000 paid", 1000, {{600, "PAGO"}, {400, "PAGO"}}, "QUITADA"},
        {"an entry not paid yet does not count", 1000, {{600, "PAGO"}, {400, "EM ABERTO"}}, "EM ABERTO"},
        {"0,70 + 0,10 against 0,80", 0.80, {{0.70, "PAGO"}, {0.10, "PAGO"}}, "QUITADA"},
        {"nothing received", 10, {}, "EM ABERTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        ExecutaSql(b, s("INSERT INTO TAB_RECEB_SEG (CM_COD_RECEB_SEG, CM_TOTAL, CM_STA_TUS) VALUES (1, ?, 'QUITADA')"), {c.total});
        ExecutaSql(b, s("INSERT INTO TAB_RECEB_SEG (CM_COD_RECEB_SEG, CM_TOTAL, CM_STA_TUS) VALUES (2, 5, 'EM ABERTO')"));
        int k = 0;
        for (const auto& [valor, status] : c.entradas)
            ExecutaSql(b, s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_RECEB_SEG, CM_VALOR, CM_STA_TUS) VALUES (?, 1, ?, ?)"),
                       {++k, valor, QString::fromLatin1(status)});
        ExecutaSql(b, s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_RECEB_SEG, CM_VALOR, CM_STA_TUS) VALUES (99, 2, 5000, 'PAGO')"));
        TFrmQuerys1(*b.dm).VerificaQuitadosSeguradora(1);
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = %1"), 1), s(c.status));
        EXPECT_EQ(textoVerificacoesTeste(b, s("SELECT CM_STA_TUS FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = %1"), 2), s("EM ABERTO"));
    }
}

TEST(VerificaQuitados, OrderBilledToAnInsurerAndAccountName)
{
    TTesteBanco b;
    ExecutaSql(b, s("INSERT INTO TAB_CTR_RECEB_OS_SEG (CM_COD_CTR_RECEB_OS_SEG, CM_COD_RECEB_SEG, CM_COD_OS, CM_VALOR) "
                    "VALUES (1, 1, 51, 100)"));
    ExecutaSql(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (3, ?)"), {s("CONTA DA OFICINA Ç")});
    TFrmQuerys1 q(*b.dm);
    EXPECT_TRUE(q.OsFaturadaSeguradora(51));
    EXPECT_FALSE(q.OsFaturadaSeguradora(52));
    EXPECT_EQ(q.DevolveNomeBco(3), s("CONTA DA OFICINA Ç"));
    EXPECT_EQ(q.DevolveNomeBco(4), QString());
}

// ---- CEST -----------------------------------------------------------------------------------------

namespace {
void cestsVerificacoesTeste(TTesteBanco& b)
{
    const char* const linhas[][3] = {
        {"0100100", "84073100", "EXATO"},       {"0100200", "8407310", "SETE DIGITOS"},
        {"0200100", "85011010", "UM SOB SEIS"}, {"0300100", "87081010", "PRIMEIRO DE DOIS"},
        {"0300200", "87081090", "SEGUNDO DE DOIS"}, {"0400100", "9403", "QUATRO DIGITOS"},
    };
    for (const auto& l : linhas)
        ExecutaSql(b, s("INSERT INTO TAB_CEST (CEST, NCM, DESCRICAO) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2])});
}
} // namespace

// The code itself first, then its first 7 characters, then 6, 5 and 4 followed by "%"; the
// first pattern that finds rows decides: one row is the answer, several the user's pick (only
// when he may choose), none of them nothing. A pattern of 4 characters or fewer is never tried.
TEST(Cest, PatternsFromTheWholeCodeDownToFourDigits)
{
    TTesteBanco b;
    cestsVerificacoesTeste(b);
    QStringList padroesDoSeletor;
    const Janelas::TRegistro seletor(s("TFrmSelCEST"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &padroesDoSeletor] {
            padroesDoSeletor << d->property("NCM").toString();
            d->setProperty("sCEST", s("0300200"));
            d->accept();
        });
        return d;
    });
    const struct {
        const char* caso;
        const char* ncm;
        bool bEscolhe;
        const char* cest;
        const char* padrao; // the picker's pattern, when it opens
    } casos[] = {
        {"an exact match", "84073100", false, "0100100", nullptr},
        {"the first 7 characters", "84073105", false, "0100200", nullptr},
        {"one row under the first 6 digits", "85011099", false, "0200100", nullptr},
        {"two rows, no choosing", "87081000", false, "", nullptr},
        {"two rows, the user picks", "87081000", true, "0300200", "870810%"},
        {"down to the first 4 digits", "94039000", false, "0400100", nullptr},
        {"nothing fits", "99999999", true, "", nullptr},
        {"a short code is not widened to 4 characters", "870", true, "", nullptr},
        {"an empty code finds nothing", "", true, "", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        padroesDoSeletor.clear();
        TFrmQuerys1 q(*b.dm);
        q.bEscolhe = c.bEscolhe;
        EXPECT_EQ(q.DevolveCest(s(c.ncm)), s(c.cest));
        EXPECT_EQ(padroesDoSeletor, c.padrao ? QStringList{s(c.padrao)} : QStringList());
    }
}

// The picker lists the rows of its pattern under their titles; a double click picks one, Esc
// picks none.
TEST(Cest, ThePickerHandsBackTheRowDoubleClicked)
{
    TTesteBanco b;
    cestsVerificacoesTeste(b);
    for (const bool bEscolhe : {true, false}) {
        SCOPED_TRACE(bEscolhe ? "double click" : "Esc");
        TFrmSelCEST frm(*b.dm);
        frm.setProperty("NCM", s("870810%"));
        frm.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(frm.DBGrid1->model()->rowCount(), 2);
        EXPECT_EQ(frm.windowTitle(), s("SELECIONE O CEST DESEJADO"));
        const QStringList titulos{s("CEST"), s("NCM"), s("Descrição")};
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(frm.DBGrid1->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
        EXPECT_EQ(frm.Label1->text(), s("Duplo clique para selecionar o CEST"));
        EXPECT_EQ(frm.DBGrid1->model()->index(0, 2).data(Qt::ToolTipRole).toString(), s("PRIMEIRO DE DOIS"));
        if (bEscolhe && !qEnvironmentVariableIsEmpty("QUELLOX_TELAS"))
            frm.grab().save(QDir(qEnvironmentVariable("QUELLOX_TELAS")).filePath(s("FrmSelCEST.png")));
        if (bEscolhe) {
            const QModelIndex segunda = frm.DBGrid1->model()->index(1, 2);
            const QPoint ponto = frm.DBGrid1->visualRect(segunda).center();
            QTest::mouseClick(frm.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
            QTest::mouseDClick(frm.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
            EXPECT_EQ(frm.result(), QDialog::Accepted);
            EXPECT_EQ(frm.property("sCEST").toString(), s("0300200"));
        } else {
            QTest::keyClick(&frm, Qt::Key_Escape);
            EXPECT_EQ(frm.result(), QDialog::Rejected);
            EXPECT_EQ(frm.property("sCEST").toString(), QString());
        }
    }
}

// ---- the small helpers ------------------------------------------------------------------------------

// A sale's discount is held to the user's sales limit, an order's to his services limit.
TEST(Helpers, DescontoVendasUsesTheSalesLimit)
{
    TTesteBanco b;
    ExecutaSql(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DESC_OS, CM_DESC_VND) "
                    "VALUES (1, 'ANA', 'ANA', ?, 5, 20)"),
               {Senhas::Hash(s("SENHA"))});
    b.dm->iCodLogado = 1;
    b.dm->sLogado = s("ANA");
    EXPECT_EQ(b.dm->DescontoVendas(15), 1);
    EXPECT_EQ(b.dm->sLoginUsado, s("ANA"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.dm->DescontoServicos(15), TDMPrincipal::kDescontoRecusado);
    EXPECT_EQ(b.dm->DescontoVendas(20.5), TDMPrincipal::kDescontoRecusado);
    EXPECT_EQ(b.msg.Textos().last(),
              s("O usuário logado só pode dar descontos de até 20,00%.\nÉ necessário informar um usuário que possa dar descontos "
                "de no mínimo 20,50%."));
    ASSERT_EQ(b.msg.pedidosID.size(), 2);
    EXPECT_TRUE(b.msg.pedidosID[0].bDescOS);
    EXPECT_FALSE(b.msg.pedidosID[0].bDescvnd);
    EXPECT_TRUE(b.msg.pedidosID[1].bDescvnd);
    EXPECT_FALSE(b.msg.pedidosID[1].bDescOS);
}

// Staff counted by kind; a professional registered without saying is a seller, as before the
// column was there.
TEST(Helpers, ContaFunTipoCountsTheStaffOfAKind)
{
    TTesteBanco b;
    ExecutaSql(b, s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_GER_ENT, CM_VND_BAL) VALUES (1, 'A', 'S', 'N')"));
    ExecutaSql(b, s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_GER_ENT, CM_VND_BAL, CM_VND_DOR, CM_SV_OS) "
                    "VALUES (2, 'B', 'N', 'N', 'N', 'N')"));
    ExecutaSql(b, s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_GER_ENT, CM_VND_BAL) VALUES (3, 'C', 'S', 'S')"));
    TFrmFuncoes fp(*b.dm);
    EXPECT_EQ(fp.ContaFunTipo(s("CM_VND_DOR")), 2);
    EXPECT_EQ(fp.ContaFunTipo(s("CM_SV_OS")), 2);
    EXPECT_EQ(fp.ContaFunTipo(s("CM_GER_ENT")), 2);
    EXPECT_EQ(fp.ContaFunTipo(s("CM_VND_BAL")), 1);
    EXPECT_THROW(fp.ContaFunTipo(s("CM_GER_ENT = 'S' OR 1")), TErroBanco);
    EXPECT_FALSE(fp.VerificaCxa(s("01/01/2024")));
}

// Without IBPT rates the user is told they must be loaded again; with them nothing is said.
TEST(Helpers, TemIBPTAndTheCertificateNotice)
{
    TTesteBanco b;
    TFrmFuncoes fp(*b.dm);
    EXPECT_FALSE(fp.TemIBPT());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("ATUALIZAÇÃO TABELA IBPT"));
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(
        s("Devidos à alterações ocorridas na tabela do IBPT, removemos a tabela que existia em nosso sistema.")));
    // With the maker's site in the settings the notice links to the manual's page.
    Instalacao::GravaConfig(s("Online/Site"), s("https://suporte.example.com/"));
    EXPECT_FALSE(fp.TemIBPT());
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_TRUE(b.msg.ditas[1].texto.contains(
        s("<a href=\"https://suporte.example.com/passoapasso/mostrapasso.php?cod=379\">Clique aqui</a> para acessar "
          "instruções, de como atualizar a tabela no sistema.")))
        << b.msg.ditas[1].texto.toStdString();
    ExecutaSql(b, s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC) VALUES (1, '84073100', 13.45)"));
    EXPECT_TRUE(fp.TemIBPT());
    EXPECT_EQ(b.msg.ditas.size(), 2);

    fp.DarMsgCertificado();
    ASSERT_EQ(b.msg.ditas.size(), 3);
    EXPECT_EQ(b.msg.ditas[2].tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(b.msg.ditas[2].titulo, s("Aviso"));
    EXPECT_EQ(b.msg.ditas[2].texto,
              s("Podem ocorrer problemas no programa devido a ausência ou instalação incorreta do certificado digital."));
}
