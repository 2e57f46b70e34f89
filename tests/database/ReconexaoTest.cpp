// A station's connection when the server PC restarts: the statement in flight fails with a
// Portuguese notice that says to repeat it, nothing of a unit cut short is kept, and the next
// statement attaches again by itself — queries prepared before the restart included.
#include "context/DMPrincipal.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "ui/Mensagens.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace {

const char kSenha[] = "reconexao-Teste1";

class Reconexao : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RegistraDriver();
        ASSERT_TRUE(pasta.isValid());
        nomeBanco = srv.Nome(pasta.filePath(s("ZAVOR.CDB")));
        ASSERT_NO_THROW(fb::CriaBanco(nomeBanco, {s("SYSDBA"), s(kSenha)}));
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), conexao);
        db.setDatabaseName(nomeBanco);
        db.setUserName(s("SYSDBA"));
        db.setPassword(s(kSenha));
        db.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(s("CREATE TABLE T_REC (K INTEGER NOT NULL PRIMARY KEY, V VARCHAR(20))"))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(s("INSERT INTO T_REC VALUES (1, 'antes')"))) << q.lastError().text().toStdString();
    }
    void TearDown() override
    {
        {
            QSqlDatabase db = QSqlDatabase::database(conexao, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(conexao);
    }
    QSqlDatabase db() { return QSqlDatabase::database(conexao, false); }
    int linhas()
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(s("SELECT COUNT(*) FROM T_REC"))) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    }

    TServidorFirebird srv{s(kSenha)};
    QTemporaryDir pasta;
    QString nomeBanco;
    const QString conexao = s("reconexao-") + QUuid::createUuid().toString(QUuid::Id128);
};

TEST_F(Reconexao, AfterTheServerRestartsTheFailedStatementIsToldAndTheNextOneRuns)
{
    QSqlQuery preparada(db());
    ASSERT_TRUE(preparada.prepare(s("SELECT V FROM T_REC WHERE K = ?")));
    preparada.addBindValue(1);
    ASSERT_TRUE(preparada.exec() && preparada.next());
    EXPECT_EQ(preparada.value(0).toString(), s("antes"));

    srv.Reinicia();

    // The first statement meets the dead attachment.
    QSqlQuery q(db());
    EXPECT_FALSE(q.exec(s("INSERT INTO T_REC VALUES (2, 'durante')")));
    EXPECT_EQ(q.lastError().type(), QSqlError::ConnectionError);
    EXPECT_TRUE(q.lastError().databaseText().contains(s("Repita a operação"))) << q.lastError().text().toStdString();

    // The next ones attach again: a new statement, and the one prepared before the restart.
    EXPECT_TRUE(q.exec(s("INSERT INTO T_REC VALUES (3, 'depois')"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(preparada.exec()) << preparada.lastError().text().toStdString();
    ASSERT_TRUE(preparada.next());
    EXPECT_EQ(preparada.value(0).toString(), s("antes"));
    EXPECT_EQ(linhas(), 2);
}

TEST_F(Reconexao, AUnitCutShortByTheRestartKeepsNothingAndTheNextUnitCommits)
{
    ASSERT_TRUE(db().transaction());
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(s("INSERT INTO T_REC VALUES (2, 'unidade')")));
    srv.Reinicia();
    // Inside the unit nothing attaches again: the statement and the commit fail, and the unit
    // is undone before anything else runs.
    EXPECT_FALSE(q.exec(s("INSERT INTO T_REC VALUES (3, 'unidade')")));
    EXPECT_EQ(q.lastError().type(), QSqlError::ConnectionError);
    EXPECT_FALSE(db().commit());
    db().rollback();

    ASSERT_TRUE(db().transaction()) << db().lastError().text().toStdString();
    ASSERT_TRUE(q.exec(s("INSERT INTO T_REC VALUES (4, 'nova')"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(db().commit()) << db().lastError().text().toStdString();
    EXPECT_EQ(linhas(), 2); // row 1 and row 4: nothing of the cut unit
}

// A query prepared while the connection was lost inside a unit (its preparation failed, and the
// caller went on) runs once the unit is undone, as any statement after the restart does.
TEST_F(Reconexao, AQueryWhosePreparationTheLostConnectionFailedRunsAfterTheUnit)
{
    ASSERT_TRUE(db().transaction());
    srv.Reinicia();
    QSqlQuery q(db());
    EXPECT_FALSE(q.exec(s("INSERT INTO T_REC VALUES (2, 'unidade')")));
    QSqlQuery preparada(db());
    EXPECT_FALSE(preparada.prepare(s("SELECT V FROM T_REC WHERE K = ?")));
    db().rollback();

    preparada.addBindValue(1);
    ASSERT_TRUE(preparada.exec()) << preparada.lastError().text().toStdString();
    ASSERT_TRUE(preparada.next());
    EXPECT_EQ(preparada.value(0).toString(), s("antes"));
}

// A statement whose rows fail as they begin (here an error the engine finds only at the first
// row; a connection lost then is met the same way) fails at its execution: a caller reading
// "while (next())" would take it for a result with no rows.
TEST_F(Reconexao, AFailureAtTheFirstRowFailsTheStatementInsteadOfLookingEmpty)
{
    for (const bool bAdiante : {true, false}) {
        SCOPED_TRACE(bAdiante ? "forward only" : "scrollable");
        QSqlQuery q(db());
        q.setForwardOnly(bAdiante);
        EXPECT_FALSE(q.exec(s("SELECT 1 / (K - 1) FROM T_REC")));
        EXPECT_TRUE(q.lastError().isValid());
    }
    // A result with rows, and one with none, read as before.
    QSqlQuery q(db());
    q.setForwardOnly(true);
    ASSERT_TRUE(q.exec(s("SELECT V FROM T_REC WHERE K = 1"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("antes"));
    EXPECT_FALSE(q.next());
    ASSERT_TRUE(q.exec(s("SELECT V FROM T_REC WHERE K = 99"))) << q.lastError().text().toStdString();
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(q.lastError().isValid());
}

// A station's main module on the server PC's database: a key or number asked while the server is
// gone says the connection was lost (so the save that asked it tells the user to repeat it), not a
// refusal with no reason, nor a key worked out another way; the next one is handed out.
TEST(ReconexaoModulo, AKeyAskedAfterTheRestartSaysTheConnectionWasLost)
{
    const QString senha = s(kSenha);
    TServidorFirebird srv{senha};
    TTesteInstalacao inst;
    inst.Escreve(s("Firebird20.txt"));
    Instalacao::GravaSegredo(s("BancoDeDados/SenhaSYSDBA"), senha);
    Instalacao::GravaConfig(s("Firebird/Conf"), srv.Conf());
    QDir().mkpath(inst.Caminho(s("DB")));
    for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
        const QString destino = inst.Caminho(s("DB/") + s(nome));
        ASSERT_TRUE(QFile::copy(BaseModelo(s(nome)), destino));
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    inst.Escreve(s("zvnetwork.net"),
                 s("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=127.0.0.1\r\n").arg(srv.Nome(inst.Caminho(s("DB/ZAVOR.CDB")))).toUtf8());
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.sCaminhoPrograma = inst.Caminho(s("Quellox"));
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(dm.bEmbarcado);

    const struct {
        const char* nome;
        std::function<int()> pede;
    } casos[] = {
        {"GeraSequence", [&] { return dm.GeraSequence(s("TAB_VND_BAL"), s("GEN_COD_VND")); }},
        {"Incrementa", [&] { return dm.Incrementa(s("TAB_PGT_FUN"), s("CM_COD_PGT")); }},
        {"ProximaChave", [&] { return dm.ProximaChave(s("TAB_CAD_CLI"), s("CM_COD_CLI")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_GT(c.pede(), 0);
        srv.Reinicia();
        try {
            c.pede();
            ADD_FAILURE() << "the dead connection was not told";
        } catch (const TErroBanco& e) {
            EXPECT_TRUE(e.Mensagem().contains(s("Repita a operação"))) << e.what();
        }
        // Killed, the server may have lost the generator's last step (its page was still in its
        // cache): a number is handed out again, not necessarily above the one before.
        EXPECT_GT(c.pede(), 0);
    }
}

} // namespace
