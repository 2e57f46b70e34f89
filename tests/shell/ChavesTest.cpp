// New keys, generator numbers, the program-wide commit, the server's clock and the retry of a
// post whose key another station took.
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Another station on the same database: a connection of its own, each statement committed as it runs.
class TOutraEstacao {
public:
    // The random part keeps the connection name unique in Qt's registry. Reusing a name would
    // replace the connection already registered under it.
    explicit TOutraEstacao(const QSqlDatabase& base) : m_nome(QStringLiteral("OUTRA") + QUuid::createUuid().toString(QUuid::Id128))
    {
        // Cloning copies the connection settings, not an open session, so the clone has to be
        // opened itself.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(base, m_nome);
        if (!db.open())
            throw TErroBanco(db.lastError());
    }
    ~TOutraEstacao()
    {
        // The handle is a temporary that is gone before removeDatabase runs; Qt warns when a
        // connection is removed while still in use. The false argument stops the lookup from
        // reopening it.
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    void Sql(const QString& sqlChavesTest) const
    {
        // The query lives only for this call, so it no longer holds the connection when the
        // destructor removes it.
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        Executa(q, sqlChavesTest);
    }
    QVariant Valor(const QString& sqlChavesTest) const
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        Executa(q, sqlChavesTest);
        // First column of the first row. With no row the value is null, which callers turn into 0
        // or an empty string.
        return q.next() ? q.value(0) : QVariant();
    }

private:
    // The connection is kept by name rather than as a QSqlDatabase member, because a member would
    // still refer to it while the destructor removes it.
    QString m_nome;
};

QString sqlChavesTest(const char* s) { return QString::fromUtf8(s); }
// Compared as standard strings, so that a failure prints the text.
std::string txtChavesTest(const QVariant& v) { return v.toString().toStdString(); }

// A table with no key constraint, so that any values can be stored.
void criaTabChave(TTesteBanco& b) { b.Sql(sqlChavesTest("CREATE TABLE TAB_CHAVE (CM_COD INTEGER, CM_NOM VARCHAR(10))")); }

// Key column values of the test table; nullopt stands for NULL.
void preencheChaves(TTesteBanco& b, const std::vector<std::optional<int>>& valores)
{
    // Each case starts from an empty table, so rows of the case before can't affect the largest
    // key.
    b.Sql(sqlChavesTest("DELETE FROM TAB_CHAVE"));
    for (const auto& v : valores) {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sqlChavesTest("INSERT INTO TAB_CHAVE (CM_COD, CM_NOM) VALUES (:COD, 'x')"));
        // An empty QVariant is bound as NULL.
        q.bindValue(sqlChavesTest(":COD"), v ? QVariant(*v) : QVariant());
        Executa(q);
    }
}

// A step of 0 reads the generator without moving it, so checking it doesn't disturb the numbers
// that follow.
int geradorAtual(TTesteBanco& b) { return b.Valor(sqlChavesTest("SELECT GEN_ID(G_TESTE, 0) FROM RDB$DATABASE")).toInt(); }

} // namespace

// The next key is the largest plus one, with NULLs ignored: {7, 41, 3} gives 42, and {-1, -4}
// gives 0. A table that is empty or holds only NULLs starts at 1.
TEST(Incrementa, NextKeyFromTheLargestInTheTable)
{
    TTesteBanco b;
    criaTabChave(b);
    const struct {
        const char* caso;
        std::vector<std::optional<int>> valores;
        int esperado;
    } casos[] = {
        {"empty table", {}, 1},
        {"largest 41", {7, 41, 3}, 42},
        {"largest 0", {0}, 1},
        {"largest -1", {-1, -4}, 0},
        {"only nulls", {std::nullopt}, 1},
        {"nulls beside values", {std::nullopt, 5}, 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        preencheChaves(b, c.valores);
        EXPECT_EQ(b.dm->Incrementa(sqlChavesTest("TAB_CHAVE"), sqlChavesTest("CM_COD")), c.esperado);
    }
}

TEST(Incrementa, FailuresAndNamesThatAreNotIdentifiersGiveMinusOne)
{
    TTesteBanco b;
    criaTabChave(b);
    // With 41 stored, a valid call gives 42, so -1 can't be mistaken for a computed key.
    preencheChaves(b, {41});
    // Each of these would run, and give a number, if it were pasted into the statement.
    const struct {
        const char* tabela;
        const char* campo;
    } casos[] = {
        {"TAB_NAO_EXISTE", "CM_COD"},
        {"TAB_CHAVE", "CM_NAO_EXISTE"},
        {"TAB_CHAVE WHERE CM_COD < 10", "CM_COD"},
        {"TAB_CHAVE", "CM_COD * 2"},
        {"\"TAB_CHAVE\"", "CM_COD"},
        {"TAB_CHAVE", "CM_COD) + MAX(CM_COD"},
        {"", "CM_COD"},
        {"TAB_CHAVE", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " / " + c.campo);
        EXPECT_EQ(b.dm->Incrementa(sqlChavesTest(c.tabela), sqlChavesTest(c.campo)), -1);
    }
    // The same table and column still work after the rejected names, and the data is unchanged.
    EXPECT_EQ(b.dm->Incrementa(sqlChavesTest("TAB_CHAVE"), sqlChavesTest("CM_COD")), 42);
}

TEST(Incrementa, PhotoKeysComeFromThePhotoDatabase)
{
    TTesteBanco b;
    // Created through the photo connection, so the table exists in that database alone.
    QSqlQuery q(b.dm->DBFOTO());
    Executa(q, sqlChavesTest("CREATE TABLE TAB_FOTO_TESTE (CM_COD_FOT INTEGER)"));
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTO_TESTE"), sqlChavesTest("CM_COD_FOT")), 1);
    Executa(q, sqlChavesTest("INSERT INTO TAB_FOTO_TESTE VALUES (41)"));
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTO_TESTE"), sqlChavesTest("CM_COD_FOT")), 42);
    // Neither database has the other's table.
    EXPECT_EQ(b.dm->Incrementa(sqlChavesTest("TAB_FOTO_TESTE"), sqlChavesTest("CM_COD_FOT")), -1);
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_MEIO_PGT"), sqlChavesTest("CM_COD_MEIO_PGT")), -1);
    // IncrementaFoto treats a name that is not a plain identifier as Incrementa does: the answer
    // is -1.
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTO_TESTE; DROP"), sqlChavesTest("CM_COD_FOT")), -1);
}

// The number returned is one above where the generator ends up. From 10 the generator moves to 11
// and the call gives 12; from -1 it moves to 0 and the call gives 1. An empty table name changes
// nothing.
TEST(GeraSequence, SkipsZeroAndAdvancesTheGeneratorOnce)
{
    TTesteBanco b;
    b.Sql(sqlChavesTest("CREATE SEQUENCE G_TESTE"));
    const struct {
        const char* caso;
        int inicio;
        const char* tabela;
        int esperado;
        int depois;
    } casos[] = {
        {"at 10", 10, "TAB_OS", 12, 11},
        {"at -1: the next value is zero", -1, "TAB_OS", 1, 0},
        {"at 0", 0, "TAB_OS", 2, 1},
        {"no table name", 10, "", 12, 11},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Generator values outlive the statement that moved them, so each case sets its own
        // starting point.
        b.Sql(QStringLiteral("SET GENERATOR G_TESTE TO %1").arg(c.inicio));
        EXPECT_EQ(b.dm->GeraSequence(sqlChavesTest(c.tabela), sqlChavesTest("G_TESTE")), c.esperado);
        EXPECT_EQ(geradorAtual(b), c.depois);
    }
    b.Sql(sqlChavesTest("SET GENERATOR G_TESTE TO 10"));
    EXPECT_EQ(b.dm->GeraSequence(sqlChavesTest("TAB_OS"), sqlChavesTest("G_TESTE")), 12);
    // Successive calls give successive numbers, 12 then 13, while the generator moves from 11 to
    // 12: one step per call.
    EXPECT_EQ(b.dm->GeraSequence(sqlChavesTest("TAB_OS"), sqlChavesTest("G_TESTE")), 13);
    EXPECT_EQ(geradorAtual(b), 12);
}

TEST(GeraSequence, ErrorsGiveMinusOneAndLeaveTheGeneratorAlone)
{
    TTesteBanco b;
    b.Sql(sqlChavesTest("CREATE SEQUENCE G_TESTE"));
    // Set once, before the loop. A case that moved the generator would therefore show up in its
    // own check and in those after it.
    b.Sql(sqlChavesTest("SET GENERATOR G_TESTE TO 10"));
    const struct {
        const char* tabela;
        const char* gerador;
    } casos[] = {
        {"TAB_OS", "G_NAO_EXISTE"},
        {"TAB_OS", "TAB_MEIO_PGT"},
        {"TAB_OS", "G_TESTE PROXIMO, NEXT VALUE FOR G_TESTE"},
        {"TAB_OS", ""},
        {"TAB OS", "G_TESTE"},
        {"ORDER", "G_TESTE"}, // a plain name, but a reserved word: the statement fails before it runs
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " / " + c.gerador);
        EXPECT_EQ(b.dm->GeraSequence(sqlChavesTest(c.tabela), sqlChavesTest(c.gerador)), -1);
        // A wrong table name must not use up a number either, even though the generator named
        // beside it exists.
        EXPECT_EQ(geradorAtual(b), 10);
    }
}

TEST(Generator, ReturnsTheValueItselfAndRaisesOnErrors)
{
    TTesteBanco b;
    b.Sql(sqlChavesTest("CREATE SEQUENCE G_TESTE"));
    b.Sql(sqlChavesTest("SET GENERATOR G_TESTE TO 10"));
    // From 10 this gives 11, the generator's own new value, where GeraSequence would give 12.
    EXPECT_EQ(b.dm->Generator(sqlChavesTest("G_TESTE")), 11);
    EXPECT_EQ(b.dm->Generator(sqlChavesTest("G_TESTE")), 12);
    EXPECT_EQ(geradorAtual(b), 12);
    EXPECT_THROW(b.dm->Generator(sqlChavesTest("G_NAO_EXISTE")), TErroBanco);
    EXPECT_THROW(b.dm->Generator(sqlChavesTest("G_TESTE,100) + GEN_ID(G_TESTE")), TErroBanco);
    // Still 12 after both exceptions: neither failed call moved the generator.
    EXPECT_EQ(geradorAtual(b), 12);
}

TEST(Commit, OutsideAUnitEveryStatementIsAlreadyCommitted)
{
    TTesteBanco b;
    criaTabChave(b);
    // A separate connection sees only committed rows, which makes it the witness for what has been
    // committed.
    TOutraEstacao outra(b.dm->DBAUTO());
    b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (1, 'antes')"));
    b.dm->Commit();
    // Commit leaves no transaction behind: what follows is seen at once by the other station.
    b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (2, 'depois')"));
    // The inner query sorts the keys before LIST joins them, so the text can be compared as a
    // whole.
    EXPECT_EQ(txtChavesTest(outra.Valor(sqlChavesTest("SELECT LIST(CM_COD) FROM (SELECT CM_COD FROM TAB_CHAVE ORDER BY 1)"))), "1,2");
}

TEST(Commit, InsideAUnitCommitsTheWorkSoFarAndGoesOnInATransaction)
{
    TTesteBanco b;
    criaTabChave(b);
    TOutraEstacao outra(b.dm->DBAUTO());
    {
        // The inner braces matter: the unit ends, and its transaction with it, when this object
        // goes out of scope.
        TUnitOfWork unidade(b.dm->DBAUTO());
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (1, 'a')"));
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (2, 'b')"));
        // The two rows exist inside the unit but are not committed, so the other station counts
        // none.
        EXPECT_EQ(outra.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 0);
        b.dm->Commit();
        EXPECT_EQ(outra.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 2);
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (3, 'c')"));
        // Still 2: after the commit the unit is in a new transaction, and row 3 waits for the next
        // commit.
        EXPECT_EQ(outra.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 2);
        b.dm->Commit();
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (4, 'd')"));
        // the unit ends without Confirma: it rolls back
    }
    // Row 4 is the only loss, since the rollback reaches back just to the last intermediate
    // commit.
    EXPECT_EQ(txtChavesTest(b.Valor(sqlChavesTest("SELECT LIST(CM_COD) FROM (SELECT CM_COD FROM TAB_CHAVE ORDER BY 1)"))), "1,2,3");
    // A unit that ended by rollback must not leave the connection marked as being in a
    // transaction.
    EXPECT_FALSE(TUnitOfWork::Aberta(b.dm->DBAUTO()));
    // Back outside the unit, statements are committed as they run.
    b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (5, 'e')"));
    // Rows 1, 2, 3 and 5 make four.
    EXPECT_EQ(outra.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 4);
}

TEST(Commit, ConfirmedUnitKeepsEverythingAfterAnIntermediateCommit)
{
    TTesteBanco b;
    criaTabChave(b);
    {
        TUnitOfWork unidade(b.dm->DBAUTO());
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (1, 'a')"));
        b.dm->Commit();
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (2, 'b')"));
        // Confirma is needed for row 2, which was inserted after the intermediate commit; row 1 is
        // already stored by then.
        unidade.Confirma();
    }
    EXPECT_EQ(b.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 2);
}

TEST(HoraServidor, ServerClockWhileConnected)
{
    TTesteBanco b;
    // Both ends of the interval come from the server's clock, because this machine's clock may
    // differ from it.
    const QDateTime antes = b.Valor(sqlChavesTest("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    const QDateTime dataHora = b.dm->DataHoraServidor();
    const QDate data = b.dm->DataServidor();
    const QDateTime hora = b.dm->HoraServidor();
    const QDateTime depois = b.Valor(sqlChavesTest("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    ASSERT_TRUE(dataHora.isValid());
    EXPECT_LE(antes, dataHora);
    EXPECT_LE(dataHora, depois);
    // Midnight may pass between the two readings, so either date is accepted.
    EXPECT_TRUE(data == antes.date() || data == depois.date());
    // A time of day from the server carries the zero date.
    EXPECT_EQ(hora.date(), QDate(1899, 12, 30));
    ASSERT_TRUE(hora.time().isValid());
    // The lower bound is cut to whole seconds, so an answer without fractions doesn't fall below
    // it: 10:00:05.700 becomes 10:00:05.
    EXPECT_LE(QTime(antes.time().hour(), antes.time().minute(), antes.time().second()), hora.time());
    EXPECT_LE(hora.time(), depois.time());
}

TEST(HoraServidor, LocalClockWhenTheDatabaseIsClosed)
{
    TTesteBanco b;
    // With the connection closed the three calls must still answer, from the local clock, and not
    // raise.
    b.dm->CloseBD();
    const QDateTime antes = QDateTime::currentDateTime();
    const QDateTime dataHora = b.dm->DataHoraServidor();
    const QDate data = b.dm->DataServidor();
    const QDateTime hora = b.dm->HoraServidor();
    const QDateTime depois = QDateTime::currentDateTime();
    EXPECT_LE(antes, dataHora);
    EXPECT_LE(dataHora, depois);
    EXPECT_TRUE(data == antes.date() || data == depois.date());
    // The local fallback has today's date, not the zero date.
    EXPECT_LE(antes, hora);
    EXPECT_LE(hora, depois);
}

// ---- posting with a key another station may take --------------------------------------------

namespace {

// The primary key and the NOT NULL name let the tests provoke both duplicate keys and other
// errors. Key 41 is stored first, so the next free key is 42.
struct TPostaFixture {
    TTesteBanco b;
    TPostaFixture()
    {
        b.Sql(sqlChavesTest("CREATE TABLE TAB_CHAVE (CM_COD INTEGER NOT NULL PRIMARY KEY, CM_NOM VARCHAR(10) NOT NULL)"));
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (41, 'velho')"));
    }
    // The insert a window makes, reporting the engine's error as it comes.
    bool insere(int chave, const QString& nome, QString& erro, bool& duplicada)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sqlChavesTest("INSERT INTO TAB_CHAVE (CM_COD, CM_NOM) VALUES (:CHAVE, :NOM)"));
        q.bindValue(sqlChavesTest(":CHAVE"), chave);
        q.bindValue(sqlChavesTest(":NOM"), nome);
        if (q.exec())
            return true;
        // Both erro and duplicada are set only on failure. The duplicate check gets the engine's
        // code and the message text, since either may be what identifies the error.
        erro = TErroBanco::texto(q.lastError());
        duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), erro);
        return false;
    }
    // The :CHAVE placeholder is not among the values passed, since the key is chosen by
    // InsereIncrementa itself. The other values are given by name without the colon.
    int insereIncrementa(const QString& nome, QString& erro)
    {
        return b.dm->InsereIncrementa(sqlChavesTest("TAB_CHAVE"), sqlChavesTest("CM_COD"),
                                      sqlChavesTest("INSERT INTO TAB_CHAVE (CM_COD, CM_NOM) VALUES (:CHAVE, :NOM)"), {{sqlChavesTest("NOM"), nome}}, &erro);
    }
    // Here the caller supplies the post as a function, which receives the key to use and reports
    // whether a failure was a duplicate.
    int posta(const TDMPrincipal::PostaComChave& post, QString& erro)
    {
        return b.dm->PostaIncrementa(sqlChavesTest("TAB_CHAVE"), sqlChavesTest("CM_COD"), post, &erro);
    }
    // The whole table as one text in key order, such as 41=velho,42=nova, so one comparison checks
    // keys, names and the number of rows.
    std::string linhas() { return txtChavesTest(b.Valor(sqlChavesTest("SELECT LIST(CM_COD || '=' || CM_NOM) FROM (SELECT * FROM TAB_CHAVE ORDER BY 1)"))); }
};

const std::string kNaoSalvouChavesTest = "Não foi possível salvar o registro. Tente novamente.";

} // namespace

TEST(ErroChaveDuplicada, RecognisesTheEnginesDuplicateKeyErrors)
{
    TPostaFixture f;
    // Adds a second way to collide: a new key with a name already stored must also be recognised
    // as a duplicate.
    f.b.Sql(sqlChavesTest("CREATE UNIQUE INDEX IX_TAB_CHAVE_NOM ON TAB_CHAVE (CM_NOM)"));
    const struct {
        const char* comando;
        bool duplicada;
    } casos[] = {
        {"INSERT INTO TAB_CHAVE VALUES (41, 'outro')", true}, // primary key
        {"INSERT INTO TAB_CHAVE VALUES (42, 'velho')", true}, // unique index
        {"INSERT INTO TAB_CHAVE VALUES (42, NULL)", false},
        {"INSERT INTO TAB_CHAVE VALUES (42, 'longo demais para a coluna')", false},
        {"INSERT INTO TAB_NAO_EXISTE VALUES (42)", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comando);
        QSqlQuery q(f.b.dm->DBAUTO());
        // Every command in the table has to fail, otherwise there would be no error to classify.
        ASSERT_FALSE(q.exec(sqlChavesTest(c.comando)));
        const QSqlError e = q.lastError();
        EXPECT_EQ(TDMPrincipal::ErroChaveDuplicada(e.nativeErrorCode(), TErroBanco::texto(e)), c.duplicada)
            << e.nativeErrorCode().toStdString() << " " << TErroBanco::texto(e).toStdString();
    }
    // The code alone, or the text alone, is enough; other codes are not duplicates.
    EXPECT_TRUE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("-803"), QString()));
    EXPECT_TRUE(TDMPrincipal::ErroChaveDuplicada(QString(), sqlChavesTest("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"")));
    EXPECT_TRUE(TDMPrincipal::ErroChaveDuplicada(QString(), sqlChavesTest("attempt to store duplicate value (visible to active transactions) in unique index \"IX\"")));
    // The code must match as a whole and with its sign: neither -8030 nor 803 counts as -803.
    EXPECT_FALSE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("-8030"), QString()));
    EXPECT_FALSE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("803"), QString()));
    EXPECT_FALSE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("-625"), sqlChavesTest("validation error for column")));
}

TEST(PostaIncrementa, KeyTakenByAnotherStationBeforeThePostIsRetriedWithTheNextKey)
{
    TPostaFixture f;
    TOutraEstacao outra(f.b.dm->DBAUTO());
    std::vector<int> chaves;
    QString erro;
    const int chave = f.posta(
        [&](int c, QString& e, bool& duplicada) {
            chaves.push_back(c);
            // Only the first try is disturbed. Taking the key on each try would make our post
            // collide again and again.
            if (chaves.size() == 1) // the other station posts between our read and our post
                outra.Sql(QStringLiteral("INSERT INTO TAB_CHAVE VALUES (%1, 'outra')").arg(c));
            return f.insere(c, sqlChavesTest("nossa"), e, duplicada);
        },
        erro);
    EXPECT_EQ(chave, 43) << erro.toStdString();
    // The first key is 41 + 1 = 42. Once the other station holds 42, the new reading gives 43, and
    // that post succeeds.
    EXPECT_EQ(chaves, (std::vector<int>{42, 43}));
    EXPECT_EQ(f.linhas(), "41=velho,42=outra,43=nossa");
}

TEST(PostaIncrementa, InsideAUnitTheRetryTakesANewKeyEvenWhenTheTakenOneIsNotVisible)
{
    TPostaFixture f;
    TOutraEstacao outra(f.b.dm->DBAUTO());
    QString erro;
    int chave = -1;
    {
        TUnitOfWork unidade(f.b.dm->DBAUTO());
        // Work done earlier in the unit, which must survive the failed insert that follows. Key 1
        // leaves the largest key at 41.
        f.b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (1, 'item')"));
        // Committed by the other station after our transaction began, so our reading of the
        // largest key does not see it, but the primary key does.
        outra.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (42, 'outra')"));
        // The largest key seen here stays 41, so reading it again would offer 42 once more. The
        // retry has to go past the key already tried to reach 43.
        chave = f.insereIncrementa(sqlChavesTest("nossa"), erro);
        unidade.Confirma();
    }
    EXPECT_EQ(chave, 43) << erro.toStdString();
    // Row 1 is still there: the collision cost the failed insert alone, not the rest of the unit.
    EXPECT_EQ(f.linhas(), "1=item,41=velho,42=outra,43=nossa");
}

TEST(PostaIncrementa, InsertWithoutConflictUsesTheIncrementaKey)
{
    TPostaFixture f;
    QString erro;
    // With no rival the first key is used: 41 + 1 = 42.
    EXPECT_EQ(f.insereIncrementa(sqlChavesTest("nova"), erro), 42) << erro.toStdString();
    EXPECT_EQ(f.linhas(), "41=velho,42=nova");
}

TEST(PostaIncrementa, OtherErrorsAreNotRetried)
{
    TPostaFixture f;
    QString erro;
    // The text is longer than the ten characters of CM_NOM. A different key wouldn't help, so the
    // call gives -1 and reports the cause.
    EXPECT_EQ(f.insereIncrementa(sqlChavesTest("longo demais para a coluna"), erro), -1);
    EXPECT_TRUE(erro.contains(sqlChavesTest("Um texto é maior do que o seu campo"))) << erro.toStdString();
    EXPECT_EQ(f.linhas(), "41=velho");

    int tentativas = 0;
    erro.clear();
    const auto falha = [&](int, QString& e, bool& duplicada) {
        ++tentativas;
        e = sqlChavesTest("disco cheio");
        duplicada = false;
        return false;
    };
    EXPECT_EQ(f.posta(falha, erro), -1);
    // With duplicada left false the post is called once, and its own message reaches the caller
    // unchanged.
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(erro.toStdString(), "disco cheio");
}

TEST(PostaIncrementa, RetriesAreBoundedAndEachTakesANewKey)
{
    TPostaFixture f;
    std::vector<int> chaves;
    QString erro;
    // This post stores nothing, so the largest key in the table stays 41 throughout. Any new key
    // must come from counting on past the last one tried.
    const auto sempreDuplicada = [&](int c, QString& e, bool& duplicada) {
        chaves.push_back(c);
        e = sqlChavesTest("violation of PRIMARY or UNIQUE KEY constraint");
        duplicada = true;
        return false;
    };
    EXPECT_EQ(f.posta(sempreDuplicada, erro), -1);
    // The test asks for at least one retry and at most ten tries, leaving the exact limit open.
    EXPECT_GE(chaves.size(), 2u);
    EXPECT_LE(chaves.size(), 10u);
    // Keys must rise strictly, from 42 to 43 and so on; offering the same key twice would waste a
    // try.
    for (size_t i = 1; i < chaves.size(); ++i)
        EXPECT_GT(chaves[i], chaves[i - 1]);
    // When the tries run out, the caller gets the general message instead of the engine's text
    // from the last attempt.
    EXPECT_EQ(erro.toStdString(), kNaoSalvouChavesTest);
    EXPECT_EQ(f.linhas(), "41=velho");
}

TEST(PostaIncrementa, KeyZeroIsAKey)
{
    TPostaFixture f;
    // With -1 as the largest key, the next one is 0.
    f.b.Sql(sqlChavesTest("UPDATE TAB_CHAVE SET CM_COD = -1"));
    QString erro;
    // Only -1 means failure. A caller that treated 0 as an error would reject a row that was in
    // fact stored.
    EXPECT_EQ(f.insereIncrementa(sqlChavesTest("zero"), erro), 0) << erro.toStdString();
    EXPECT_EQ(f.linhas(), "-1=velho,0=zero");
}

TEST(PostaIncrementa, NoKeyNoPost)
{
    TPostaFixture f;
    int tentativas = 0;
    QString erro;
    // This post would report success, so a call made without a valid key would show both in the
    // count and in the result.
    const auto conta = [&](int, QString&, bool&) {
        ++tentativas;
        return true;
    };
    EXPECT_EQ(f.b.dm->PostaIncrementa(sqlChavesTest("TAB_NAO_EXISTE"), sqlChavesTest("CM_COD"), conta, &erro), -1);
    // The key can't be computed for a missing table, and the post must not run at all; passing it
    // the -1 could store a row under that key.
    EXPECT_EQ(tentativas, 0);
    EXPECT_EQ(erro.toStdString(), kNaoSalvouChavesTest);
}
