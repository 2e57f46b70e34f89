#include "database/SchemaRunner.h"
#include "support/Ambiente.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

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
