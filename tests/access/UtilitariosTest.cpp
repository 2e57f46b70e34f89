// The utilities window's maintenance items: the support password, the question, the job through the
// data-repair window, the maintenance log line only for a job that ran, and "Executar Todas".
#include "access/FrmUtilitarios.h"
#include "access/Utilitarios.h"
#include "context/SenhaInt.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "context/Janelas.h"
#include "principal/FrmBotoes.h"
#include "products/MotorManut.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "ui/AcoesLancamento.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>

#include <gtest/gtest.h>

namespace {

class Utilitarios : public ::testing::Test {
protected:
    TTesteBanco b;
    const QString segredo = s("segredo da instalação de teste 51c2");
    void SetUp() override { Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo); }
    QStringList log()
    {
        QStringList r;
        const int n = b.Valor(s("SELECT COUNT(*) FROM TAB_LOG_MANUT")).toInt();
        for (int i = 1; i <= n; ++i)
            r << b.Valor(s("SELECT CM_MANUT FROM TAB_LOG_MANUT WHERE CM_COD_MANUT = ?"), {i}).toString();
        return r;
    }
    void senhaCerta()
    {
        b.msg.senhasInt = {[this](const QString& c) { return TSenhaInt::Resposta(c, segredo); }};
    }
};

} // namespace

TEST_F(Utilitarios, RecalcularEstoqueRunsTheJobAndLogsIt)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_QTD_EST) VALUES (1, 'PRODUTO', 55)"));
    TFrmUtilitarios w(*b.dm);
    w.ExecutaItem(s("Recalcular Estoque"));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 0);
    // The first line of an empty log is key 1.
    EXPECT_EQ(log(), QStringList({s("Recalcular Estoque")}));
    EXPECT_EQ(b.Valor(s("SELECT CM_DATA FROM TAB_LOG_MANUT WHERE CM_COD_MANUT = 1")).toDate(), QDate::currentDate());
}

TEST_F(Utilitarios, NoAnswerWrongPasswordOrFailedJobLogsNothing)
{
    TFrmUtilitarios w(*b.dm);
    b.msg.respostas = {false};
    w.ExecutaItem(s("Recalcular valores do estoque"));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Essa operação vai recalcular os valores de custo")));

    b.msg.senhasInt = {[](const QString&) { return s("ERRADA12"); }};
    w.ExecutaItem(s("Apagar OS sem número"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Código Zavor incorreto"));

    // The password right, but the job fails (its safety copy cannot be made): told, not logged
    // as run.
    senhaCerta();
    const auto copia = TMotorManut::CopiaSeguranca();
    TMotorManut::CopiaSeguranca() = [](TDMPrincipal&) { return false; };
    w.ExecutaItem(s("Recebimentos sem fatura"));
    TMotorManut::CopiaSeguranca() = copia;
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(s("cópia do banco de dados"))) << b.msg.ditas.last().texto.toStdString();
    EXPECT_TRUE(log().isEmpty());

    b.msg.respostas = {true};
    w.ExecutaItem(s("Recalcular valores do estoque"));
    EXPECT_EQ(log(), QStringList({s("Recalcular valores do estoque")}));
}

TEST_F(Utilitarios, ExecutarTodasClosesTheWindowThenRunsTheSequenceWithOneMessage)
{
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF) VALUES (1)"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_QTD_PEC) VALUES (1, 1, 1)"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_QTD_PEC) VALUES (2, 9, 1)"));   // its entry is gone
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_QTD_PEC) VALUES (3, NULL, 1)")); // typed without entry
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP) VALUES (1, NULL, 'OS')"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP) VALUES (2, 7, 'OS')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_DAT_NAS) VALUES (50, 'CLIENTE', '1899-12-30')"));

    TFrmUtilitarios w(*b.dm);
    w.ExecutaItem(s("Executar Todas"));
    EXPECT_EQ(w.result(), TFrmUtilitarios::kExecutarTodas);
    EXPECT_EQ(log(), QStringList({s("Todas Manutencoes")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS")).toInt(), 2); // nothing ran yet

    const int antes = b.msg.ditas.size();
    // Each job in an engine window of its own, as the launcher runs them.
    const auto roda = [this](const QString& f) {
        const QByteArray nome = f.toLatin1();
        return Janelas::AbreModal(s("TFrmManut"), *b.dm, nullptr, {{nome.constData(), true}}) == QDialog::Accepted;
    };
    EXPECT_TRUE(TUtilitarios(*b.dm, roda).ExecutaTodas());
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_ITE) FROM TAB_ITE_NF")).toString(), s("1,3"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_OS) FROM TAB_CAD_OS")).toString(), s("2"));
    EXPECT_TRUE(b.Valor(s("SELECT CM_DAT_NAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = 50")).isNull());
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT SUM(CM_QTD_PEC) FROM TAB_ITE_NF")).toDouble(), 2);
    ASSERT_EQ(b.msg.ditas.size(), antes + 1);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Manutenção concluída com sucesso."));
}

// The launcher's "Utilitarios": the window, "Recalcular Estoque" in it, then "Executar Todas",
// after which the sequence runs once the window is closed.
TEST_F(Utilitarios, FromTheLauncher)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_QTD_EST) VALUES (1, 'PRODUTO', 55)"));
    TFrmBotoes botoes(*b.dm);
    const TAcaoLancamento* acao = AcoesLancamento::Procura(s("btnLocAdm"));
    ASSERT_NE(acao, nullptr);
    TLancamento l{*b.dm, botoes, *acao, nullptr};
    QuandoAbrir<TFrmUtilitarios>([](TFrmUtilitarios* w) {
        w->ExecutaItem(s("Recalcular Estoque"));
        w->reject();
    });
    ASSERT_TRUE(Janelas::ExecutaLancador(s("btnLocAdm"), l));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 0);
    EXPECT_EQ(log(), QStringList({s("Recalcular Estoque")}));
    EXPECT_NE(b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto, s("Manutenção concluída com sucesso."));

    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP) VALUES (1, NULL, 'OS')"));
    QuandoAbrir<TFrmUtilitarios>([](TFrmUtilitarios* w) { w->ExecutaItem(s("Executar Todas")); });
    ASSERT_TRUE(Janelas::ExecutaLancador(s("btnLocAdm"), l));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS")).toInt(), 0);
    EXPECT_EQ(log(), QStringList({s("Recalcular Estoque"), s("Todas Manutencoes")}));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Manutenção concluída com sucesso."));
}

TEST_F(Utilitarios, AltCAdjustsThePortfoliosAfterItsQuestionAndLogsNoMaintenanceLine)
{
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_NOM_CLI, CM_TOT_ACR, CM_TOT_DES) VALUES (10, 5, 'CARTEIRA', 0, 0)"));
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_VALOR_DOC) VALUES (1, 10, 'AVULSO', 30)"));
    TFrmUtilitarios w(*b.dm);
    auto* altC = w.findChild<QAction*>(s("AtalhoAltC"));
    ASSERT_NE(altC, nullptr);
    EXPECT_EQ(altC->shortcut(), QKeySequence(s("Alt+C")));
    b.msg.respostas = {false};
    altC->trigger();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA")).toInt(), 1);
    b.msg.respostas = {true};
    altC->trigger();
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Deseja executar a manutenção nas faturas de carteira migradas?")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA")).toInt(), 0);
    EXPECT_TRUE(log().isEmpty());
}
