// The utilities window's maintenance items: the support password, the question, the job through the
// data-repair window, the maintenance log line only for a job that ran, and "Executar Todas".
#include "access/FrmUtilitarios.h"
#include "access/Utilitarios.h"
#include "context/SenhaInt.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "context/Janelas.h"
#include "principal/FrmBotoes.h"
#include "products/FrmManut.h"
#include "products/MotorManut.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "ui/AcoesLancamento.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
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

// The two repair jobs of their own rules run at once (no question), in the engine's window whose
// caption and bar move while the job runs, and end with a notice counting what they corrected;
// run again they find nothing left to correct.
TEST_F(Utilitarios, RepairJobsShowTheirProgressAndTellWhatTheyCorrected)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_QTD_EST) VALUES (1, 'PRODUTO', 55)"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_DAT_NAS, CM_DAT_CAD) VALUES (50, 'CLIENTE', '1899-12-30', '1800-01-01')"));
    struct Passo {
        QString legenda;
        int valor, maximo;
        bool visivel;
    };
    QList<Passo> passos;
    Janelas::TRegistro manut(s("TFrmManut"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        auto* w = new TFrmManut(p, pai);
        QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [w, &passos](int v) {
            passos << Passo{w->LblProcesso->text(), v, w->ProgressBar1->maximum(), w->isVisible()};
        });
        return w;
    });
    struct Caso {
        const char* item;
        const char* legenda;
        const char* primeira; // the notice of the first run
    } casos[] = {
        {"Recalcular Estoque", "Recalc. Estoque...", "Manutenção \"Recalcular Estoque\" concluída: 1 registro corrigido."},
        {"Datas do sistema", "Manut. de datas", "Manutenção \"Datas do sistema\" concluída: 2 registros corrigidos."},
    };
    TFrmUtilitarios w(*b.dm);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        for (const char* aviso : {c.primeira, "nenhum"}) {
            passos.clear();
            b.msg.ditas.clear();
            w.ExecutaItem(s(c.item));
            ASSERT_EQ(b.msg.ditas.size(), 1) << b.msg.Textos().join(s(" | ")).toStdString();
            EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Informacao);
            if (qstrcmp(aviso, "nenhum") == 0)
                EXPECT_EQ(b.msg.ditas[0].texto, s("Manutenção \"%1\" concluída: nenhum registro precisou de correção.").arg(s(c.item)));
            else
                EXPECT_EQ(b.msg.ditas[0].texto, s(aviso));
            ASSERT_GE(passos.size(), 2);
            for (const Passo& p : passos) {
                EXPECT_TRUE(p.visivel);
                EXPECT_EQ(p.legenda, s(c.legenda));
            }
            EXPECT_EQ(passos.last().valor, passos.last().maximo);
            EXPECT_GT(passos.last().maximo, 1);
        }
    }
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 0);
    EXPECT_TRUE(b.Valor(s("SELECT CM_DAT_NAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = 50")).isNull());
    EXPECT_EQ(log().size(), 4);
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
    const auto roda = [this](const QString& f) -> std::optional<int> {
        const QByteArray nome = f.toLatin1();
        if (Janelas::AbreModal(s("TFrmManut"), *b.dm, nullptr, {{nome.constData(), true}}) != QDialog::Accepted)
            return std::nullopt;
        return -1;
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

// The marker files beside the executable: each made once with its content, an existing one told
// and left alone; the passwords as each item asks them; the log lines as each item writes them.
TEST_F(Utilitarios, MarkerFiles)
{
    const struct {
        const char* caso;
        const char* item;
        const char* arquivo;
        bool existe;
        int senha; // 0 none asked, 1 right, 2 wrong
        bool criado;
        const char* texto; // "" none
        const char* conteudo;
        bool loga;
    } casos[] = {
        {"XP made", "Utilizo windows XP", "WinXP.ini", false, 0, true, "Manutenção concluída.", "WinXP", true},
        {"XP twice", "Utilizo windows XP", "WinXP.ini", true, 0, false, "Manutenção já ativada.", "WinXP", true},
        {"Rave made", "Impressões repetindo", "Rave.ini", false, 0, true, "Manutenção concluída.", "Rave", true},
        {"HTTP present: no password, logged", "Atualização HTTP", "DownloadHttp.ini", true, 0, false, "Manutenção já ativada.",
         "", true},
        {"HTTP missing, password right", "Atualização HTTP", "DownloadHttp.ini", false, 1, true, "Manutenção concluída.", "", true},
        {"HTTP missing, password wrong: logged all the same", "Atualização HTTP", "DownloadHttp.ini", false, 2, false, "", "",
         true},
        {"TEF, password wrong: nothing", "Ativar TEF de Terceiros", "TefTerceiros.ini", false, 2, false, "", "", false},
        {"TEF, password right", "Ativar TEF de Terceiros", "TefTerceiros.ini", false, 1, true, "Manutenção concluída.",
         "Habilitado TEF de terceiros", true},
    };
    TFrmUtilitarios w(*b.dm);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString arquivo = b.inst.Caminho(s(c.arquivo));
        if (!c.existe)
            QFile::remove(arquivo);
        else if (!QFileInfo::exists(arquivo))
            b.inst.Escreve(s(c.arquivo), c.conteudo);
        if (c.senha == 1)
            senhaCerta();
        else
            b.msg.senhasInt = {[](const QString&) { return s("ERRADA12"); }};
        b.msg.ditas.clear();
        b.Sql(s("DELETE FROM TAB_LOG_MANUT"));
        w.ExecutaItem(s(c.item));
        EXPECT_EQ(QFileInfo::exists(arquivo), c.existe || c.criado);
        if (c.criado) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray(c.conteudo));
        }
        QStringList textos;
        for (const auto& d : b.msg.ditas)
            if (d.titulo == s("Aviso"))
                textos << d.texto;
        EXPECT_EQ(textos, *c.texto ? QStringList{s(c.texto)} : QStringList{});
        const QString linha = b.Valor(s("SELECT LIST(CM_MANUT) FROM TAB_LOG_MANUT")).toString();
        const QString esperado = s(c.item) == s("Utilizo windows XP") ? s("Utilizo Windows XP") : s(c.item);
        EXPECT_EQ(linha, c.loga ? esperado : QString());
    }
}

// "Alterar Código ZAVOR": after the support password, digits only; letters or a cancelled box
// leave CodCli.txt as it was.
TEST_F(Utilitarios, CustomerCode)
{
    TFrmUtilitarios w(*b.dm);
    b.inst.Escreve(s("CodCli.txt"), "123\r\n");
    const struct {
        const char* caso;
        bool senha;
        bool ok;
        const char* digitado;
        const char* arquivo;
        const char* texto;
        bool loga;
    } casos[] = {
        {"letters", true, true, "ABC", "123\r\n", "Informe apenas números.", false},
        {"cancelled", true, false, "", "123\r\n", "Informe apenas números.", false},
        {"wrong password", false, true, "456", "123\r\n", "Código Zavor incorreto", false},
        {"a number, blanks around", true, true, " 4567 ", "4567\r\n", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.senha)
            senhaCerta();
        else
            b.msg.senhasInt = {[](const QString&) { return s("ERRADA12"); }};
        w.Logica().PedeCodigo = [&c](QString& codigo) {
            codigo = s(c.digitado);
            return c.ok;
        };
        b.msg.ditas.clear();
        b.Sql(s("DELETE FROM TAB_LOG_MANUT"));
        w.ExecutaItem(s("Alterar Código ZAVOR"));
        QFile f(b.inst.Caminho(s("CodCli.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(c.arquivo));
        if (*c.texto) {
            ASSERT_FALSE(b.msg.ditas.isEmpty());
            EXPECT_EQ(b.msg.ditas.last().texto, s(c.texto));
        }
        EXPECT_EQ(b.Valor(s("SELECT LIST(CM_MANUT) FROM TAB_LOG_MANUT")).toString(), c.loga ? s("Alterar Cód. ZAVOR") : QString());
    }
}

// "Atualização manual": No does nothing; Yes tells the steps and opens the maker's updater, or
// says the browser could not open.
TEST_F(Utilitarios, ManualUpdate)
{
    Instalacao::GravaConfig(s("Online/AtualizadorManual"), s("https://downloads.zavor.example/AtualizadorZAVOR.exe"));
    TFrmUtilitarios w(*b.dm);
    QList<QUrl> abertos;
    bool abre = true;
    w.Logica().AbreEndereco = [&](const QUrl& u) {
        abertos << u;
        return abre;
    };
    b.msg.respostas = {false};
    w.BtnAtualizacaoManual->click();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(b.msg.ditas.size(), 1);

    b.msg.respostas = {true};
    w.BtnAtualizacaoManual->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.first(), QUrl(s("https://downloads.zavor.example/AtualizadorZAVOR.exe")));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Será feito o download do arquivo: AtualizadorZAVOR.exe")));

    abre = false;
    b.msg.respostas = {true};
    w.BtnAtualizacaoManual->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Não foi possível abrir o browser(navegador) para fazer o download da atualização."));
    // A setting that is no web address is not opened.
    Instalacao::GravaConfig(s("Online/AtualizadorManual"), s("file:///etc/passwd"));
    Instalacao::GravaConfig(s("Online/Site"), QString());
    abertos.clear();
    abre = true;
    b.msg.respostas = {true};
    w.BtnAtualizacaoManual->click();
    EXPECT_TRUE(abertos.isEmpty());
}
