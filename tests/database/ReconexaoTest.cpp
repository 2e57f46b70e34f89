// A station's connection when the server PC restarts: the statement in flight fails with a
// Portuguese notice that says to repeat it, nothing of a unit cut short is kept, and the next
// statement attaches again by itself — queries prepared before the restart included. A commit
// whose reply the cut took is told by what the server stored, and rows cut short fail the read.
#include "context/DMPrincipal.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "database/UnitOfWork.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "ui/EsperaServidor.h"
#include "ui/FrmAguarde.h"
#include "ui/Mensagens.h"
#include "support/Ambiente.h"
#include "support/Relay.h"
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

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
        // The commits' marks, as a shop's database has them.
        QFile script(s(":/sql/main/2352_marcas_confirmacao.sql"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        ASSERT_TRUE(q.exec(QString::fromUtf8(script.readAll()))) << q.lastError().text().toStdString();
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
    int linhas(const QString& sOnde = {})
    {
        return conta(s("SELECT COUNT(*) FROM T_REC") + (sOnde.isEmpty() ? QString() : s(" WHERE ") + sOnde));
    }
    int marcas() { return conta(s("SELECT COUNT(*) FROM TAB_CONF_TRANS")); }
    int conta(const QString& sql)
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A second connection of this test, to the database through `porta` (the server's or a relay's).
    QSqlDatabase outra(const QString& nome, quint16 porta)
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(fb::NomeDriver(), nome);
        d.setDatabaseName(s("127.0.0.1/%1:%2").arg(porta).arg(pasta.filePath(s("ZAVOR.CDB"))));
        d.setUserName(s("SYSDBA"));
        d.setPassword(s(kSenha));
        d.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
        return d;
    }

    // On a connection of its own (named nome): whether a commit held by PreparaCommitRetido's
    // trigger has reached it, G_CHEGOU past `chegadas` (the sequence moves outside transactions).
    bool esperaCommitRetido(const QString& nome, int chegadas)
    {
        bool bChegou = false;
        {
            QSqlDatabase vigia = outra(nome, srv.Porta());
            for (int i = 0; i < 3000 && !bChegou; ++i) {
                QSqlQuery g(vigia);
                bChegou = g.exec(s("SELECT GEN_ID(G_CHEGOU, 0) FROM RDB$DATABASE")) && g.next() && g.value(0).toInt() > chegadas;
                if (!bChegou)
                    QThread::msleep(10);
            }
            vigia.close();
        }
        QSqlDatabase::removeDatabase(nome);
        return bChegou;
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

// A commit the server holds at its trigger while the row of T_TRAVA is held by another
// transaction, for the transactions that set ESPERA; each arrival moves G_CHEGOU.
void PreparaCommitRetido(QSqlQuery& q)
{
    for (const char* ddl : {"CREATE TABLE T_TRAVA (K INTEGER NOT NULL PRIMARY KEY, X INTEGER)", "CREATE SEQUENCE G_CHEGOU",
                            "CREATE TRIGGER T_REC_CONFIRMA ON TRANSACTION COMMIT AS BEGIN "
                            "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'ESPERA') = '1') THEN "
                            "IF (GEN_ID(G_CHEGOU, 1) > 0) THEN UPDATE T_TRAVA SET X = X + 1 WHERE K = 1; END",
                            "INSERT INTO T_TRAVA VALUES (1, 0)"})
        ASSERT_TRUE(q.exec(QString::fromUtf8(ddl))) << ddl << ": " << q.lastError().text().toStdString();
}

// A commit whose reply is lost: the server held at the commit (its commit trigger waits for a row
// another transaction holds), the station's side of the connection dropped meanwhile, then the
// row let go (the commit is made) or taken (the trigger fails: the commit is not made). The
// station is told what the server stored, and what follows a commit runs only when it was made.
TEST_F(Reconexao, ACommitWhoseReplyIsLostIsToldByWhatTheServerStored)
{
    QSqlQuery q(db());
    PreparaCommitRetido(q);
    if (HasFatalFailure())
        return;

    const struct {
        const char* nome;
        bool bFeito; // the held row let go (rolled back) rather than taken (committed)
        bool bUnidade; // a unit of work, or one statement outside any, committed as it runs
        int k;
    } casos[] = {{"a unit, made", true, true, 10}, {"a unit, not made", false, true, 11},
                 {"a statement, made", true, false, 12}, {"a statement, not made", false, false, 13}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRelay relay(srv.Porta());
        const QString nome = conexao + s("-relay");
        {
            QSqlDatabase estacao = outra(nome, relay.Porta());
            auto trava = std::make_unique<fb::TTransacaoPropria>(nomeBanco, fb::Credenciais{s("SYSDBA"), s(kSenha)}, 60);
            ASSERT_TRUE(trava->Executa(s("UPDATE T_TRAVA SET X = X + 1 WHERE K = 1")));
            const int chegadas = conta(s("SELECT GEN_ID(G_CHEGOU, 0) FROM RDB$DATABASE"));
            std::atomic<bool> bChegou{false};
            // A thread of Qt's: the watching connection's driver keeps its statements on a timer.
            std::unique_ptr<QThread> ajudante(QThread::create([&] {
                // Then the station's side goes, and the row is let go or taken.
                bChegou = esperaCommitRetido(nome + s("-vigia"), chegadas);
                relay.Corta();
                if (c.bFeito)
                    trava.reset();
                else
                    trava->Confirma();
            }));
            ajudante->start();
            int efeitos = 0;
            QString mensagem;
            bool bConfirmou = false;
            try {
                if (c.bUnidade) {
                    TUnitOfWork u(estacao);
                    QSqlQuery w(estacao);
                    Executa(w, s("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'ESPERA', '1') FROM RDB$DATABASE"));
                    Executa(w, s("INSERT INTO T_REC VALUES (%1, 'cortada')").arg(c.k));
                    u.AposConfirmar([&efeitos] { ++efeitos; });
                    u.Confirma();
                } else {
                    QSqlQuery w(estacao);
                    Executa(w, s("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'ESPERA', '1'); "
                                 "INSERT INTO T_REC VALUES (%1, 'cortada'); END")
                                   .arg(c.k));
                }
                bConfirmou = true;
            } catch (const TErroBanco& e) {
                mensagem = e.Mensagem();
            }
            ajudante->wait();
            ASSERT_TRUE(bChegou) << "the commit never reached its trigger";
            EXPECT_EQ(bConfirmou, c.bFeito) << mensagem.toStdString();
            EXPECT_EQ(efeitos, c.bFeito && c.bUnidade ? 1 : 0);
            EXPECT_EQ(linhas(s("K = %1").arg(c.k)), c.bFeito ? 1 : 0);
            if (!c.bFeito)
                EXPECT_TRUE(mensagem.contains(s("não foi concluída"))) << mensagem.toStdString();

            // The station goes on, on its new attachment.
            QSqlQuery depois(estacao);
            EXPECT_TRUE(depois.exec(s("INSERT INTO T_REC VALUES (%1, 'depois')").arg(c.k + 100))) << depois.lastError().text().toStdString();
            estacao.close();
        }
        QSqlDatabase::removeDatabase(nome);
        EXPECT_EQ(linhas(s("K = %1").arg(c.k + 100)), 1);
    }
}

// The server goes down while it holds a commit: the station waits for it to come back to tell
// whether the commit was made, and the user sees that wait (the wait window over the windows)
// from its first look until it ends, then the outcome.
TEST_F(Reconexao, ACommitWaitingForTheServerShowsTheWaitUntilItEnds)
{
    QSqlQuery q(db());
    PreparaCommitRetido(q);
    if (HasFatalFailure())
        return;
    const QString nome = conexao + s("-espera");
    struct TVista {
        qint64 ms;
        bool bJanela;
        QString texto;
    };
    QList<TVista> vistas;
    const fb::TAvisoEspera antes = fb::AvisoEspera();
    fb::DefineAvisoEspera([&](qint64 ms) {
        EsperaServidor::Avisa(ms);
        TFrmAguarde* j = EsperaServidor::Janela();
        vistas.append({ms, j && j->isVisible(), j ? j->lblFazendo->text() : QString()});
        // Some looks at a server that is down, then it is back.
        if (vistas.size() == 3) {
            srv.Para();
            srv.Volta();
        }
    });
    {
        QSqlDatabase estacao = outra(nome, srv.Porta());
        auto trava = std::make_unique<fb::TTransacaoPropria>(nomeBanco, fb::Credenciais{s("SYSDBA"), s(kSenha)}, 60);
        ASSERT_TRUE(trava->Executa(s("UPDATE T_TRAVA SET X = X + 1 WHERE K = 1")));
        const int chegadas = conta(s("SELECT GEN_ID(G_CHEGOU, 0) FROM RDB$DATABASE"));
        const qint64 pid = srv.Pid();
        std::atomic<bool> bChegou{false};
        // Once the commit has reached its trigger, the server PC goes down.
        std::unique_ptr<QThread> ajudante(QThread::create([&] {
            bChegou = esperaCommitRetido(nome + s("-vigia"), chegadas);
            ::kill(pid_t(pid), SIGKILL);
        }));
        ajudante->start();
        QString mensagem;
        try {
            TUnitOfWork u(estacao);
            QSqlQuery w(estacao);
            Executa(w, s("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'ESPERA', '1') FROM RDB$DATABASE"));
            Executa(w, s("INSERT INTO T_REC VALUES (20, 'esperada')"));
            u.Confirma();
        } catch (const TErroBanco& e) {
            mensagem = e.Mensagem();
        }
        ajudante->wait();
        fb::DefineAvisoEspera(antes);
        trava.reset();
        ASSERT_TRUE(bChegou) << "the commit never reached its trigger";
        // Killed while it held the commit, the server made none.
        EXPECT_TRUE(mensagem.contains(s("não foi concluída"))) << mensagem.toStdString();
        ASSERT_GE(vistas.size(), 4);
        for (int i = 0; i + 1 < vistas.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(vistas[i].ms, 0);
            EXPECT_TRUE(vistas[i].bJanela);
            EXPECT_TRUE(vistas[i].texto.startsWith(s(EsperaServidor::kTexto))) << vistas[i].texto.toStdString();
            if (i > 0)
                EXPECT_GE(vistas[i].ms, vistas[i - 1].ms);
        }
        EXPECT_EQ(vistas.last().ms, -1);
        EXPECT_FALSE(vistas.last().bJanela);
        EXPECT_EQ(EsperaServidor::Janela(), nullptr);
        // The test's own connection meets the restart first.
        QSqlQuery(db()).exec(s("SELECT 1 FROM RDB$DATABASE"));
        EXPECT_EQ(linhas(s("K = 20")), 0);
        estacao.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// A write that must not be lost (an outside service's answer), cut by the server going down, is
// made once the server is back, the wait shown meanwhile; the server away past the limit and any
// other failure are told as they came, and inside another unit the write runs once.
TEST_F(Reconexao, AWriteThatMustNotBeLostIsMadeAgainOnceTheServerIsBack)
{
    ASSERT_EQ(linhas(), 1);
    const fb::TAvisoEspera antes = fb::AvisoEspera();
    QList<qint64> avisos;
    fb::DefineAvisoEspera([&](qint64 ms) {
        avisos << ms;
        if (avisos.size() == 3)
            srv.Volta();
    });
    const auto escreve = [&](const char* v, int* vezes = nullptr) {
        return [&, v, vezes] {
            if (vezes)
                ++*vezes;
            ExecutaComando(db(), s("UPDATE T_REC SET V = ? WHERE K = 1"), {s(v)});
        };
    };
    srv.Para();
    EXPECT_NO_THROW(TUnitOfWork::GravaAtravesDoCorte(db(), escreve("resposta")));
    EXPECT_EQ(linhas(s("V = 'resposta'")), 1);
    ASSERT_GE(avisos.size(), 4);
    for (int i = 0; i + 1 < avisos.size(); ++i)
        EXPECT_GE(avisos[i], 0) << i;
    EXPECT_EQ(avisos.last(), -1);

    avisos.clear();
    fb::DefineAvisoEspera([&](qint64 ms) { avisos << ms; });
    srv.Para();
    EXPECT_THROW(TUnitOfWork::GravaAtravesDoCorte(db(), escreve("tarde"), 1), TErroBanco);
    srv.Volta();
    fb::DefineAvisoEspera(antes);
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.last(), -1);
    EXPECT_EQ(linhas(s("V = 'resposta'")), 1);

    int vezes = 0;
    EXPECT_THROW(TUnitOfWork::GravaAtravesDoCorte(
                     db(), [&] {
                         ++vezes;
                         ExecutaComando(db(), s("INSERT INTO T_REC VALUES (1, 'repetida')"));
                     }),
                 TErroBanco);
    EXPECT_EQ(vezes, 1);

    vezes = 0;
    {
        TUnitOfWork u(db());
        srv.Reinicia();
        EXPECT_THROW(TUnitOfWork::GravaAtravesDoCorte(db(), escreve("na unidade", &vezes)), TErroBanco);
    }
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(linhas(s("V = 'resposta'")), 1);
}

// A query the server fails to open while it shuts the database down gives the shutdown as text
// after its own code: that reads as a lost connection, and any other cause given so does not.
TEST(ReconexaoStatus, TheCauseAStatementGivesAsTextCounts)
{
    constexpr intptr_t kGds = 1, kString = 2, kCString = 3, kEnd = 0;
    constexpr intptr_t kEdsStatement = 335544926, kArith = 335544321;
    const char* const abertura = "JStatement::open";
    const char* const desligado = "335544528 : database /srv/ZAVOR.CDB shutdown\n";
    const char* const aritmetica = "335544321 : arithmetic exception, numeric overflow, or string truncation\n";
    const char* const comando = "SELECT COUNT(*) FROM TAB_FATURA";
    const intptr_t cortado[] = {kGds, kEdsStatement, kString, intptr_t(abertura), kString, intptr_t(desligado),
                                kString, intptr_t(comando), kEnd};
    const intptr_t cortadoC[] = {kGds, kEdsStatement, kString, intptr_t(abertura), kCString, intptr_t(std::strlen(desligado)),
                                 intptr_t(desligado), kEnd};
    const intptr_t outro[] = {kGds, kEdsStatement, kString, intptr_t(abertura), kString, intptr_t(aritmetica), kEnd};
    const intptr_t soTexto[] = {kGds, kArith, kString, intptr_t(desligado), kEnd};
    EXPECT_TRUE(fb::ConexaoPerdidaNoStatus(cortado));
    EXPECT_TRUE(fb::ConexaoPerdidaNoStatus(cortadoC));
    EXPECT_FALSE(fb::ConexaoPerdidaNoStatus(outro));
    // Only a statement's own failure is read so: any other text is left as text.
    EXPECT_FALSE(fb::ConexaoPerdidaNoStatus(soTexto));
}

// Only a transaction that wrote stores its mark: a unit that only read, and a query outside a
// unit, cost nothing more than before; a statement outside a unit that wrote is marked as a unit
// is, and still tells how many rows it changed.
TEST_F(Reconexao, OnlyATransactionThatWroteStoresItsCommitsMark)
{
    const int antes = marcas();
    {
        TUnitOfWork u(db());
        QSqlQuery q(db());
        Executa(q, s("SELECT V FROM T_REC WHERE K = 1"));
        EXPECT_TRUE(q.next());
        u.Confirma();
    }
    EXPECT_EQ(linhas(s("K = 1")), 1);
    EXPECT_EQ(marcas(), antes);
    QSqlQuery fora(db());
    ASSERT_TRUE(fora.exec(s("UPDATE T_REC SET V = 'fora' WHERE K = 1"))) << fora.lastError().text().toStdString();
    EXPECT_EQ(fora.numRowsAffected(), 1);
    EXPECT_EQ(marcas(), antes + 1);
    {
        TUnitOfWork u(db());
        QSqlQuery q(db());
        Executa(q, s("INSERT INTO T_REC VALUES (2, 'unidade')"));
        u.Confirma();
    }
    EXPECT_EQ(marcas(), antes + 2);
    {
        TUnitOfWork u(db());
        QSqlQuery q(db());
        Executa(q, s("INSERT INTO T_REC VALUES (3, 'desfeita')"));
    }
    EXPECT_EQ(marcas(), antes + 2);
}

// Rows cut short by the restart, after the first: the read fails with the connection's message
// instead of ending as if the result were whole.
TEST_F(Reconexao, RowsCutShortAfterTheFirstFailTheRead)
{
    for (const bool bAdiante : {true, false}) {
        SCOPED_TRACE(bAdiante ? "forward only" : "scrollable");
        QSqlQuery q(db());
        q.setForwardOnly(bAdiante);
        ASSERT_TRUE(q.exec(s("SELECT A.RDB$FIELD_NAME FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$DATABASE")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        srv.Reinicia();
        int lidas = 1;
        try {
            while (q.next())
                ++lidas;
            ADD_FAILURE() << "the rows ended as if whole after " << lidas;
        } catch (const TErroBanco& e) {
            EXPECT_TRUE(e.Mensagem().contains(s("Repita a operação"))) << e.what();
        }
        EXPECT_EQ(linhas(), 1); // the next statement attaches again
    }
}

// A station's main module on the server PC's database: a key or number asked while the server is
// gone says the connection was lost (so the save that asked it tells the user to repeat it), not a
// refusal with no reason, nor a key worked out another way; the next one is handed out.
TEST(ReconexaoModulo, AKeyAskedAfterTheRestartSaysTheConnectionWasLost)
{
    const QString senha = s(kSenha);
    TServidorFirebird srv{senha};
    TTesteInstalacao inst;
    InstalaEstacao(inst, srv);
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

// The connection goes right after an update's reply, before its count is asked: the count is not
// taken for "no row changed" (a conditional update would tell its row gone or taken by another
// computer); it fails as a lost connection, the unit is rolled back, and the next one runs.
TEST_F(Reconexao, ACountTheLostConnectionCutOffFailsAsTheLostConnection)
{
    TRelay relay(srv.Porta());
    const QString nome = conexao + s("-relay");
    {
        QSqlDatabase estacao = outra(nome, relay.Porta());
        QSqlQuery q(estacao);
        ASSERT_TRUE(q.prepare(s("UPDATE T_REC SET V = 'tomada' WHERE K = 1"))) << q.lastError().text().toStdString();
        int n = -99;
        try {
            TUnitOfWork u(estacao);
            QSqlQuery antes(estacao);
            Executa(antes, s("SELECT 1 FROM RDB$DATABASE")); // the unit's transaction started
            relay.CortaAposResposta();
            Executa(q);
            for (int i = 0; i < 400 && !relay.Cortado(); ++i)
                QThread::msleep(5);
            ASSERT_TRUE(relay.Cortado());
            n = q.numRowsAffected();
            u.Confirma();
            ADD_FAILURE() << "the count was taken as " << n;
        } catch (const TErroBanco& e) {
            EXPECT_TRUE(e.bConexao) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(s("foi perdida"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(n, -99);
        EXPECT_EQ(linhas(s("V = 'tomada'")), 0);

        // The station goes on, on its new attachment, and counts again.
        TUnitOfWork u(estacao);
        EXPECT_EQ(ExecutaComando(estacao, s("UPDATE T_REC SET V = 'tomada' WHERE K = 1")), 1);
        u.Confirma();
        estacao.close();
    }
    QSqlDatabase::removeDatabase(nome);
    EXPECT_EQ(linhas(s("V = 'tomada'")), 1);
}
