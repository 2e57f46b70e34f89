// The portfolio recalculation on its own: the data-repair window's move of the older portfolio
// instalments ends by opening the migration's window on its portfolio run, which balances each
// customer listed in TAB_AUX_CARTEIRA and closes by itself. Reached as the repair reaches it (the
// "Manutenção" window with its flag), and the migration window opened by its name with the flag.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "maintenance/FrmManutCriaFatura.h"
#include "maintenance/Migracoes.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace testes_recalculo_carteiras {

// Watches the modal windows while a run goes: which ones came up, and the migration window's
// step caption and the maxima of its step bar.
class TObservador {
public:
    TObservador()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            const QString classe = QString::fromLatin1(w->metaObject()->className());
            if (janelas.isEmpty() || janelas.last() != classe)
                janelas << classe;
            if (auto* m = qobject_cast<TFrmManutCriaFatura*>(w)) {
                legendas.insert(m->lblFazendo->text());
                maximos.insert(m->progressfazendo->maximum());
            }
        });
        m_timer.start();
    }
    QStringList janelas;
    QSet<QString> legendas;
    QSet<int> maximos;

private:
    QTimer m_timer;
};

class RecalculoCarteiras : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* c : {
                 "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA) VALUES (7, 'ANTONIO PAGOU MENOS', '12345678909', 'F')",
                 "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA) VALUES (8, 'BEATRIZ PAGOU MAIS', '98765432100', 'F')",
                 "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA) VALUES (9, 'CARLOS SEM CARTEIRA', '11144477735', 'F')",
                 // Two customers listed by an earlier move, each with a portfolio of 300.00 of items.
                 "INSERT INTO TAB_AUX_CARTEIRA (CM_COD_CLI, CM_AJUSTADO) VALUES (7, 'N')",
                 "INSERT INTO TAB_AUX_CARTEIRA (CM_COD_CLI, CM_AJUSTADO) VALUES (8, 'N')",
                 "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_NUM_ERO, CM_STA_TUS, CM_NOM_CLI, CM_TOT_ACR, CM_TOT_DES, "
                 "CM_SUB_TOT, CM_TOT_TAL) VALUES (70, 7, -1, 70, 'EM', 'CARTEIRA', 0, 15.00, 0, 0)",
                 "INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, "
                 "CM_VALOR_DOC) VALUES (71, 70, 'OS', 501, -1, -1, 300.00)",
                 "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_NUM_ERO, CM_STA_TUS, CM_NOM_CLI, CM_TOT_ACR, CM_TOT_DES, "
                 "CM_SUB_TOT, CM_TOT_TAL) VALUES (80, 8, -1, 80, 'EM', 'CARTEIRA', 0, 0, 0, 0)",
                 "INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, "
                 "CM_VALOR_DOC) VALUES (81, 80, 'OS', 601, -1, -1, 300.00)",
                 // Their older instalments: 250.00 settled, 320.00 settled; a third customer's 40.00
                 // of cash not settled, and no portfolio invoice yet.
                 "INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, "
                 "CM_COD_BCO) VALUES (1, 7, 'CHQ', 250.00, '1/1', '2026-01-20', '2026-01-20', 'S', 1)",
                 "INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, "
                 "CM_COD_BCO) VALUES (2, 8, 'DIN', 320.00, '1/1', '2026-01-21', '2026-01-21', 'S', 1)",
                 "INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, "
                 "CM_COD_BCO) VALUES (3, 9, 'DIN', 40.00, '1/1', '2026-01-22', '2026-01-22', 'N', 1)",
                 // The older program's portfolio marker on an order the migration converted, and a
                 // portfolio payment of today's model on an order of the same customer.
                 "INSERT INTO TAB_MIGRA_FATURA (CM_PASSO, CM_CHAVE) VALUES ('OS', 501)",
                 "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) "
                 "VALUES (991, 501, 7, 'DPL', 300.00, 'S', '2026-01-10')",
                 "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_LAN_FLX, CM_DAT_PGT) "
                 "VALUES (992, 502, 7, 'DPL', 45.00, 'N', 'S', '2026-02-10')",
             })
            b.Sql(s(c));
        b.Sql(s("ALTER SEQUENCE GEN_COD_PGT RESTART WITH 1000"));
    }

    // The data-repair window with the flag its opener sets, run to its end.
    int repara()
    {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<QDialog>(janela, s("TFrmManut"), *b.dm, nullptr, {{"bPgtDplNaoMigrados", true}});
        if (!w)
            return -1;
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 60000));
        return w->result();
    }
    qint64 centavos(const char* sql, const QVariantList& valores = {})
    {
        return qRound64(b.Valor(s(sql), valores).toDouble() * 100);
    }
    int conta(const char* sql, const QVariantList& valores = {}) { return b.Valor(s(sql), valores).toInt(); }
    int carteira(int cli)
    {
        return conta("SELECT MIN(CM_COD_FATURA) FROM TAB_FATURA WHERE CM_COD_CLI = ? AND CM_NOM_CLI = 'CARTEIRA'", {cli});
    }
    // Every payment and voucher, for a comparison of two moments.
    QString retrato()
    {
        return b.Valor(s("SELECT LIST(L, ';') FROM (SELECT CM_COD_PGT || ':' || COALESCE(CM_COD_FATURA, 0) || ':' || TRIM(CM_TIP_PGT) || ':' || "
                         "CAST(CM_VAL_PGT * 100 AS INTEGER) AS L FROM TAB_PGT_VND ORDER BY CM_COD_PGT)"))
                   .toString()
            + QLatin1Char('|')
            + b.Valor(s("SELECT LIST(L, ';') FROM (SELECT CM_COD_CLI || ':' || CAST(CM_VALOR * 100 AS INTEGER) || ':' || CM_STA_TUS AS L "
                        "FROM TAB_VALE_COMPRA ORDER BY CM_COD_VALE_COMPRA)"))
                  .toString();
    }

    TTesteBanco b;
};

TEST_F(RecalculoCarteiras, TheRepairsMoveOpensThePortfolioRunWhichBalancesEveryListedCustomer)
{
    TObservador obs;
    ASSERT_EQ(repara(), int(QDialog::Accepted)) << b.msg.Textos().join(s(" / ")).toStdString();
    // Over the repair's window, the migration's.
    EXPECT_EQ(obs.janelas.mid(0, 2), (QStringList{s("TFrmManut"), s("TFrmManutCriaFatura")}));
    EXPECT_TRUE(obs.legendas.contains(s("Recalculo de Carteiras")));
    // The step's bar walks the listed customers: the two of before and the one the move listed.
    EXPECT_TRUE(obs.maximos.contains(3)) << obs.maximos.values().size();
    // The run ends quietly: no closing notice of a migration.
    EXPECT_EQ(b.msg.Textos().count(Migracoes::kConcluido), 0);

    const QDate hoje = b.dm->DataServidor();
    struct Caso {
        const char* quem;
        int cli;
        qint64 subTotal, total, previsto, vale;
    } casos[] = {
        // 300.00 paid 250.00: 50.00 planned today; the discount does not lower the total.
        {"paid less", 7, 30000, 30000, 5000, 0},
        // 300.00 paid 320.00: one voucher of 20.00, nothing planned.
        {"paid more", 8, 30000, 30000, 0, 2000},
        // No items, 40.00 of unsettled cash: it becomes planned, and no voucher for it.
        {"unsettled cash", 9, 0, 0, 4000, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        const int f = carteira(c.cli);
        ASSERT_GT(f, 0);
        EXPECT_EQ(centavos("SELECT CM_SUB_TOT FROM TAB_FATURA WHERE CM_COD_FATURA = ?", {f}), c.subTotal);
        EXPECT_EQ(centavos("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?", {f}), c.total);
        EXPECT_EQ(centavos("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'PRV'", {f}), c.previsto);
        EXPECT_EQ(centavos("SELECT SUM(CM_VALOR) FROM TAB_VALE_COMPRA WHERE CM_COD_CLI = ? AND CM_STA_TUS = 'EMITIDO'", {c.cli}), c.vale);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_AUX_CARTEIRA WHERE CM_COD_CLI = ? AND CM_AJUSTADO = 'S'", {c.cli}), 1);
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_BOM_PAR FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'PRV'"), {carteira(7)}).toDate(), hoje);
    // The older marker is gone; the portfolio payment the shop took stays.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = 991"), 0);
    EXPECT_EQ(centavos("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 992"), 4500);

    // The repair again: nothing left to move, so no window and nothing written.
    const QString antes = retrato();
    TObservador obs2;
    ASSERT_EQ(repara(), int(QDialog::Accepted));
    EXPECT_FALSE(obs2.janelas.contains(s("TFrmManutCriaFatura")));
    EXPECT_EQ(retrato(), antes);

    // The migration window opened by its name on its portfolio run: the listed portfolios are in
    // order, the voucher already given is not given again.
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmManutCriaFatura>(janela, s("TFrmManutCriaFatura"), *b.dm, nullptr, {{"bRecalcCarteira", true}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 60000));
    EXPECT_EQ(w->result(), int(QDialog::Accepted)) << w->sErro.toStdString();
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(b.msg.Textos().count(Migracoes::kConcluido), 0);
}

TEST_F(RecalculoCarteiras, ARecalculationThatFailsUndoesTheMoveAndIsToldOnce)
{
    // The voucher cannot be written: the run fails at the customer who paid more.
    b.Sql(s("CREATE EXCEPTION E_TESTE_VALE 'vale travado'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_VALE FOR TAB_VALE_COMPRA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_VALE; END"));
    const QString antes = retrato();
    TObservador obs;
    EXPECT_EQ(repara(), int(QDialog::Rejected));
    EXPECT_TRUE(obs.janelas.contains(s("TFrmManutCriaFatura")));
    const QStringList ditas = b.msg.Textos();
    EXPECT_EQ(std::count_if(ditas.begin(), ditas.end(), [](const QString& t) { return t.contains(s("vale travado")); }), 1)
        << ditas.join(s(" / ")).toStdString();
    // Nothing of the move stays: no instalment copied, no new portfolio invoice, nobody marked copied.
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(carteira(9), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_AUX_CARTEIRA WHERE CM_AJUSTADO = 'S'"), 0);

    // Once the cause is gone the repair does it all.
    b.Sql(s("DROP TRIGGER T_TESTE_VALE"));
    EXPECT_EQ(repara(), int(QDialog::Accepted));
    EXPECT_EQ(centavos("SELECT SUM(CM_VALOR) FROM TAB_VALE_COMPRA WHERE CM_COD_CLI = 8"), 2000);
    EXPECT_GT(carteira(9), 0);
}

} // namespace testes_recalculo_carteiras
