#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <condition_variable>
#include <latch>
#include <mutex>
#include <memory>

TEST(DivideComandos, CutsAtTerminatorOutsideStringsCommentsAndSetTerm)
{
    const QString script = QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE A (X VARCHAR(10));\n"
        "INSERT INTO A VALUES ('a;b''c');\n"
        "/* block ; comment */\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'z;'; END^\n"
        "SET TERM ; ^\n"
        "UPDATE A SET X = 'y'");
    const QStringList c = TSchemaRunner::DivideComandos(script);
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c[0], QStringLiteral("CREATE TABLE A (X VARCHAR(10))"));
    EXPECT_EQ(c[1], QStringLiteral("INSERT INTO A VALUES ('a;b''c')"));
    EXPECT_EQ(c[2], QStringLiteral("CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'z;'; END"));
    EXPECT_EQ(c[3], QStringLiteral("UPDATE A SET X = 'y'"));
}

TEST(SchemaRunner, FreshDatabaseGetsEveryScriptAndNothingIsPendingAfter)
{
    TTesteBanco b;
    TSchemaRunner runner(b.dm->DBAUTO(), QStringLiteral("main"));
    ASSERT_FALSE(runner.Scripts().isEmpty());
    EXPECT_TRUE(runner.Pendentes().isEmpty());
    EXPECT_EQ(runner.Versao(), runner.Scripts().last().numero);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MEIO_PGT")).toInt(), 11);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_MEIO_PGT FROM TAB_MEIO_PGT WHERE CM_COD_MEIO_PGT = 4")).toString(),
              QStringLiteral("CARTÃO CRÉDITO"));
}

TEST(SchemaRunner, PendingScriptsRunInOrderAndFailingOneStopsAtLastGoodScript)
{
    TTesteBanco b;
    QList<TScript> scripts = TSchemaRunner::ScriptsCompilados(QStringLiteral("main"));
    const int base = scripts.last().numero;
    scripts << TScript{base + 1, QStringLiteral("9001_nova.sql"), QStringLiteral("CREATE TABLE TAB_TESTE_NOVA (CM_X INTEGER);")}
            << TScript{base + 2, QStringLiteral("9002_dados.sql"), QStringLiteral("INSERT INTO TAB_TESTE_NOVA VALUES (7);")}
            << TScript{base + 3, QStringLiteral("9003_quebrado.sql"),
                       QStringLiteral("INSERT INTO TAB_TESTE_NOVA VALUES (8);\nINSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1);")}
            << TScript{base + 4, QStringLiteral("9004_depois.sql"), QStringLiteral("INSERT INTO TAB_TESTE_NOVA VALUES (9);")};
    TSchemaRunner runner(b.dm->DBAUTO(), scripts);
    ASSERT_EQ(runner.Pendentes().size(), 4);
    QStringList vistos;
    const TResultadoScripts r = runner.ExecutaPendentes([&](int, int, const QString& nome) {
        if (!nome.isEmpty())
            vistos << nome;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.scriptFalho, QStringLiteral("9003_quebrado.sql"));
    EXPECT_TRUE(r.erro.contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"), Qt::CaseInsensitive)) << r.erro.toStdString();
    EXPECT_EQ(r.executados, 2);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("9001_nova.sql"), QStringLiteral("9002_dados.sql"), QStringLiteral("9003_quebrado.sql")}));
    // The failing script left nothing behind (its first insert rolled back) and the next did not run.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_X) FROM TAB_TESTE_NOVA")).toString(), QStringLiteral("7"));
    EXPECT_EQ(runner.Versao(), base + 2);
    ASSERT_EQ(runner.Pendentes().size(), 2);
    EXPECT_EQ(runner.Pendentes().first().nome, QStringLiteral("9003_quebrado.sql"));
}

// A script whose statements all define the schema shares the transaction of the script before
// it; one that writes rows begins its own (rows into a table made in the same transaction are
// refused). Each is recorded as it ends, so the rows of TAB_VER_SCRIPT carry the transactions.
// When a script of a shared transaction fails, the scripts before it run again each in a
// transaction of its own: the run stops at the same script as one transaction per script would,
// with what came before it kept and each script's progress told once.
TEST(SchemaRunner, ScriptsOfDefinitionsShareATransactionAndAFailureStopsAtTheSameScript)
{
    TTesteBanco b;
    QList<TScript> scripts = TSchemaRunner::ScriptsCompilados(QStringLiteral("main"));
    const int base = scripts.last().numero;
    scripts << TScript{base + 1, QStringLiteral("9001_a.sql"), QStringLiteral("CREATE TABLE TAB_TESTE_A (CM_X INTEGER);")}
            << TScript{base + 2, QStringLiteral("9002_b.sql"),
                       QStringLiteral("CREATE TABLE TAB_TESTE_B (CM_X INTEGER);\nCREATE INDEX TAB_TESTE_B_X ON TAB_TESTE_B (CM_X);")}
            << TScript{base + 3, QStringLiteral("9003_dados.sql"),
                       QStringLiteral("INSERT INTO TAB_TESTE_A VALUES (1);\nINSERT INTO TAB_TESTE_B VALUES (2);")}
            << TScript{base + 4, QStringLiteral("9004_c.sql"), QStringLiteral("CREATE TABLE TAB_TESTE_C (CM_X INTEGER);")}
            << TScript{base + 5, QStringLiteral("9005_d.sql"), QStringLiteral("CREATE TABLE TAB_TESTE_D (CM_X INTEGER);")}
            << TScript{base + 6, QStringLiteral("9006_quebrado.sql"),
                       QStringLiteral("CREATE TABLE TAB_TESTE_E (CM_X INTEGER);\nCREATE INDEX TAB_TESTE_C_X ON TABELA_QUE_NAO_EXISTE (CM_X);")}
            << TScript{base + 7, QStringLiteral("9007_depois.sql"), QStringLiteral("CREATE TABLE TAB_TESTE_F (CM_X INTEGER);")};
    QStringList vistos;
    const TResultadoScripts r = TSchemaRunner(b.dm->DBAUTO(), scripts).ExecutaPendentes([&](int, int, const QString& nome) {
        if (!nome.isEmpty())
            vistos << nome;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.scriptFalho, QStringLiteral("9006_quebrado.sql"));
    EXPECT_TRUE(r.erro.contains(QStringLiteral("TAB_TESTE_C_X"))) << r.erro.toStdString();
    EXPECT_EQ(r.executados, 5);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("9001_a.sql"), QStringLiteral("9002_b.sql"), QStringLiteral("9003_dados.sql"),
                                   QStringLiteral("9004_c.sql"), QStringLiteral("9005_d.sql"), QStringLiteral("9006_quebrado.sql")}));
    const auto transacao = [&](int n) {
        return b.Valor(QStringLiteral("SELECT RDB$RECORD_VERSION FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = %1").arg(n));
    };
    EXPECT_EQ(transacao(base + 1), transacao(base + 2));
    EXPECT_NE(transacao(base + 2), transacao(base + 3));
    // The failure's transaction had 9003 to 9006; 9003 to 9005 ran again, each alone.
    EXPECT_NE(transacao(base + 3), transacao(base + 4));
    EXPECT_NE(transacao(base + 4), transacao(base + 5));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TESTE_A")).toInt(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TESTE_B")).toInt(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                     "('TAB_TESTE_C', 'TAB_TESTE_D', 'TAB_TESTE_E', 'TAB_TESTE_F')")).toInt(), 2);
    EXPECT_EQ(TSchemaRunner(b.dm->DBAUTO(), scripts).Versao(), base + 5);
}

TEST(SchemaRunner, FailingScriptAtLoginStopsTheStartWithItsName)
{
    TTesteBanco b;
    b.Sql(QStringLiteral("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = 4"));
    // Script 4 inserts the settings row, which exists: its primary key refuses it again.
    EXPECT_FALSE(b.dm->ExecutaScriptsPendentes());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(QStringLiteral("0004_configuracao_dados.sql")));
}

// An end asked of the program stops the run before the next script, without a message; what ran
// stays and the next run takes the rest.
TEST(SchemaRunner, AnEndAskedStopsBeforeTheNextScriptAndTheNextRunGoesOn)
{
    TTesteBanco b;
    QList<TScript> scripts = TSchemaRunner::ScriptsCompilados(QStringLiteral("main"));
    const int base = scripts.last().numero;
    scripts << TScript{base + 1, QStringLiteral("9001_nova.sql"), QStringLiteral("CREATE TABLE TAB_TESTE_NOVA (CM_X INTEGER);")}
            << TScript{base + 2, QStringLiteral("9002_dados.sql"), QStringLiteral("INSERT INTO TAB_TESTE_NOVA VALUES (7);")}
            << TScript{base + 3, QStringLiteral("9003_mais.sql"), QStringLiteral("INSERT INTO TAB_TESTE_NOVA VALUES (8);")};
    TSchemaRunner runner(b.dm->DBAUTO(), scripts);
    bool parar = false;
    const TResultadoScripts r = runner.ExecutaPendentes(
        [&](int feitos, int, const QString&) {
            // Asked while the second script is about to run, as a signal read by the progress's
            // event processing would.
            if (feitos == 1)
                parar = true;
        },
        [&] { return parar; });
    EXPECT_TRUE(r.interrompido);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.executados, 1);
    EXPECT_EQ(runner.Versao(), base + 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TESTE_NOVA")).toInt(), 0);

    const TResultadoScripts depois = TSchemaRunner(b.dm->DBAUTO(), scripts).ExecutaPendentes();
    EXPECT_FALSE(depois.interrompido);
    EXPECT_TRUE(depois.ok);
    EXPECT_EQ(depois.executados, 2);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_X) FROM TAB_TESTE_NOVA")).toString(), QStringLiteral("7,8"));
}

TEST(SchemaRunner, AnEndAskedOfTheModuleStopsItsScriptsWithoutAMessage)
{
    TTesteBanco b;
    b.Sql(QStringLiteral("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = (SELECT MAX(CM_NUM_SCR) FROM TAB_VER_SCRIPT)"));
    b.dm->bFimPedido = true;
    EXPECT_FALSE(b.dm->ExecutaScriptsPendentes());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(TSchemaRunner(b.dm->DBAUTO(), QStringLiteral("main")).Pendentes().size(), 1);
}

// ---- several stations on one database ------------------------------------------------------------

namespace {

// Throwaway: the server is made for the test and gone with it.
const QString kSenhaEstacoesSchemaRunner = QStringLiteral("Esquema-Teste-5");

// A connection of the test's own through the server, opened and closed in the thread that uses it.
class TConexaoSchemaRunner {
public:
    explicit TConexaoSchemaRunner(const QString& nome) : m_id(QStringLiteral("esquema-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_id);
        db.setDatabaseName(nome);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(kSenhaEstacoesSchemaRunner);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open())
            erro = db.lastError().text();
    }
    ~TConexaoSchemaRunner()
    {
        QSqlDatabase::database(m_id, false).close();
        QSqlDatabase::removeDatabase(m_id);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_id, false); }
    QString erro;

private:
    QString m_id;
};

// A new, empty database on a server of the test's own.
struct TBancoNovoSchemaRunner {
    TBancoNovoSchemaRunner() { fb::CriaBanco(nome, {QStringLiteral("SYSDBA"), kSenhaEstacoesSchemaRunner}); }
    TServidorFirebird srv{kSenhaEstacoesSchemaRunner};
    QTemporaryDir pasta;
    const QString nome = srv.Nome(pasta.filePath(QStringLiteral("ZAVOR.CDB")));
    const int total = int(TSchemaRunner::ScriptsCompilados(QStringLiteral("main")).size());

    // Every script recorded, and once.
    void ConfereRegistrados() const
    {
        TConexaoSchemaRunner c(nome);
        ASSERT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
        QSqlQuery q(c.Db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CM_NUM_SCR) FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR > 0")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), total);
        EXPECT_EQ(q.value(1).toInt(), total);
    }
};

} // namespace

// Two stations start on a new database of the server at the same moment. The first holds the
// run while it is about to run its first script; the second waits for it (told through its
// progress: nothing done, an empty name) and, once the first has ended, finds nothing left.
TEST(SchemaRunnerEstacoes, TwoRunsAtOnceTheSecondWaitsAndFindsNothingLeft)
{
    const TBancoNovoSchemaRunner banco;
    const QString& nome = banco.nome;

    std::mutex m;
    std::condition_variable cv;
    bool primeiroParado = false, segundoEsperando = false, segundoFim = false;
    TResultadoScripts r1;
    std::unique_ptr<QThread> primeiro(QThread::create([&] {
        TConexaoSchemaRunner c(nome);
        if (!c.erro.isEmpty()) {
            r1.ok = false;
            r1.erro = c.erro;
            std::lock_guard l(m);
            primeiroParado = true;
            cv.notify_all();
            return;
        }
        r1 = TSchemaRunner(c.Db(), QStringLiteral("main")).ExecutaPendentes([&](int feitos, int, const QString& script) {
            if (feitos != 0 || script.isEmpty())
                return;
            std::unique_lock l(m);
            primeiroParado = true;
            cv.notify_all();
            cv.wait(l, [&] { return segundoEsperando || segundoFim; });
        });
    }));
    primeiro->start();
    {
        std::unique_lock l(m);
        cv.wait(l, [&] { return primeiroParado; });
    }

    TResultadoScripts r2;
    int nomeados = 0;
    {
        TConexaoSchemaRunner c(nome);
        ASSERT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
        r2 = TSchemaRunner(c.Db(), QStringLiteral("main")).ExecutaPendentes([&](int feitos, int pendentes, const QString& script) {
            if (!script.isEmpty()) {
                ++nomeados;
                return;
            }
            if (feitos == 0 && pendentes > 0) {
                std::lock_guard l(m);
                segundoEsperando = true;
                cv.notify_all();
            }
        });
    }
    {
        std::lock_guard l(m);
        segundoFim = true;
        cv.notify_all();
    }
    primeiro->wait();

    EXPECT_TRUE(r1.ok) << r1.scriptFalho.toStdString() << ": " << r1.erro.toStdString();
    EXPECT_TRUE(r2.ok) << r2.scriptFalho.toStdString() << ": " << r2.erro.toStdString();
    EXPECT_TRUE(segundoEsperando);
    EXPECT_EQ(r1.executados, banco.total);
    EXPECT_EQ(r2.executados, 0);
    EXPECT_EQ(nomeados, 0);

    banco.ConfereRegistrados();
}

// Two stations on a new database at the same moment, with nothing made yet, not even the table
// that records the scripts: both end well and every script ran once, whichever went first.
TEST(SchemaRunnerEstacoes, TwoRunsStartingTogetherOnANewDatabaseRunEachScriptOnce)
{
    const TBancoNovoSchemaRunner banco;
    const QString& nome = banco.nome;

    std::latch juntas(2);
    TResultadoScripts r[2];
    std::unique_ptr<QThread> estacoes[2];
    for (int i = 0; i < 2; ++i)
        estacoes[i].reset(QThread::create([&, i] {
            TConexaoSchemaRunner c(nome);
            juntas.arrive_and_wait();
            if (!c.erro.isEmpty()) {
                r[i].ok = false;
                r[i].erro = c.erro;
                return;
            }
            r[i] = TSchemaRunner(c.Db(), QStringLiteral("main")).ExecutaPendentes();
        }));
    for (auto& e : estacoes)
        e->start();
    for (auto& e : estacoes)
        e->wait();

    for (const TResultadoScripts& ri : r)
        EXPECT_TRUE(ri.ok) << ri.scriptFalho.toStdString() << ": " << ri.erro.toStdString();
    EXPECT_EQ(r[0].executados + r[1].executados, banco.total);
    banco.ConfereRegistrados();
}
