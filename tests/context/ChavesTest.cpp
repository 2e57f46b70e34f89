// New keys, generator numbers, statements committed outside a unit, the server's clock and the retry of a
// post whose key another station took.
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Another station on the same database: a connection of its own, each statement committed as it runs.
class TOutraEstacao {
public:
    // Qt keeps connections in a list by name for the whole process, so a random name prevents one
    // object from replacing the connection of another. cloneDatabase copies only the parameters;
    // the connection has to be opened here.
    explicit TOutraEstacao(const QSqlDatabase& base) : m_nome(QStringLiteral("OUTRA") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(base, m_nome);
        if (!db.open())
            throw TErroBanco(db.lastError());
    }
    ~TOutraEstacao()
    {
        // Qt wants no handle or query in use when a connection is removed. The temporary handle
        // dies at the end of this statement, before removeDatabase, and the queries below are
        // locals of their methods.
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    void Sql(const QString& sqlChavesTest) const
    {
        // The second argument, false, only fetches the connection without trying to open it, since
        // the constructor has already done that.
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        Executa(q, sqlChavesTest);
    }
    QVariant Valor(const QString& sqlChavesTest) const
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        Executa(q, sqlChavesTest);
        // First column of the first row, or an invalid QVariant when there is no row, which toInt
        // turns into 0.
        return q.next() ? q.value(0) : QVariant();
    }

private:
    // The name is kept and not a QSqlDatabase, because a handle stored here would still be alive
    // when the destructor removes the connection.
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
    // The table is shared by the cases of a test, so the rows of the case before must go first.
    b.Sql(sqlChavesTest("DELETE FROM TAB_CHAVE"));
    for (const auto& v : valores) {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sqlChavesTest("INSERT INTO TAB_CHAVE (CM_COD, CM_NOM) VALUES (:COD, 'x')"));
        // An empty QVariant is bound as SQL NULL.
        q.bindValue(sqlChavesTest(":COD"), v ? QVariant(*v) : QVariant());
        Executa(q);
    }
}

// The insert a window makes, reporting the engine's error as it comes.
bool insereChavesTest(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores, QString& erro, bool& duplicada)
{
    QSqlQuery q(db);
    q.prepare(sql);
    // The names in the map are given with their colon here, as bindValue expects them.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bindValue(it.key(), it.value());
    // On success erro and duplicada are left as they came, so a caller may read them only after
    // false.
    if (q.exec())
        return true;
    erro = TErroBanco::texto(q.lastError());
    // Both the engine's code and the text are passed on, since either of them is enough to
    // recognise a repeated key.
    duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), erro);
    return false;
}

// A step of 0 reads the generator without advancing it, so checking it does not disturb the
// numbers under test. RDB$DATABASE is Firebird's system table with one row.
int geradorAtual(TTesteBanco& b) { return b.Valor(sqlChavesTest("SELECT GEN_ID(G_TESTE, 0) FROM RDB$DATABASE")).toInt(); }

} // namespace

// The key is one above the largest value, nulls ignored: 7, 41 and 3 give 42. An empty table or
// one with only nulls starts at 1, while a largest of -1 gives 0 and is not lifted to 1. The cases
// share one table and expect 42 before 1, so the key follows the rows back down.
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

// -1 reports both an error of the engine and a name that is not a plain identifier. Callers must
// test for it before using the key, as no exception tells them.
TEST(Incrementa, FailuresAndNamesThatAreNotIdentifiersGiveMinusOne)
{
    TTesteBanco b;
    criaTabChave(b);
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
    // The good names still work after all the refusals, and the rows still give 42, so a failed
    // call neither spoils the connection nor changes the next key.
    EXPECT_EQ(b.dm->Incrementa(sqlChavesTest("TAB_CHAVE"), sqlChavesTest("CM_COD")), 42);
}

// The two methods differ in the database they ask. The table made here exists only among the
// photos, so Incrementa finds nothing where IncrementaFoto counts 1 and then 42.
TEST(Incrementa, PhotoKeysComeFromThePhotoDatabase)
{
    TTesteBanco b;
    QSqlQuery q(b.dm->DBFOTO());
    Executa(q, sqlChavesTest("CREATE TABLE TAB_FOTO_TESTE (CM_COD_FOT INTEGER)"));
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTO_TESTE"), sqlChavesTest("CM_COD_FOT")), 1);
    Executa(q, sqlChavesTest("INSERT INTO TAB_FOTO_TESTE VALUES (41)"));
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTO_TESTE"), sqlChavesTest("CM_COD_FOT")), 42);
    // Neither database has the other's table.
    EXPECT_EQ(b.dm->Incrementa(sqlChavesTest("TAB_FOTO_TESTE"), sqlChavesTest("CM_COD_FOT")), -1);
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_MEIO_PGT"), sqlChavesTest("CM_COD_MEIO_PGT")), -1);
    // The photo method checks names as well, so the text after the semicolon never gets as far as
    // the engine.
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTO_TESTE; DROP"), sqlChavesTest("CM_COD_FOT")), -1);
}

// The result is one above the generator's new value: from 10 the generator goes to 11 and the call
// returns 12. From -1 it goes to 0 and the call returns 1, so zero is not given out. The number
// returned and the generator's own value must therefore be checked apart.
TEST(GeraSequence, SkipsZeroAndAdvancesTheGeneratorOnce)
{
    TTesteBanco b;
    b.Sql(sqlChavesTest("CREATE SEQUENCE G_TESTE"));
    const struct {
        const char* caso;
        int inicio;
        const char* tabela;
        int esperado;
        // The generator's own value after the call, one step above inicio in each case.
        int depois;
    } casos[] = {
        {"at 10", 10, "TAB_OS", 12, 11},
        {"at -1: the next value is zero", -1, "TAB_OS", 1, 0},
        {"at 0", 0, "TAB_OS", 2, 1},
        {"no table name", 10, "", 12, 11},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Sets the starting point again for each case, because the call before has moved the
        // generator.
        b.Sql(QStringLiteral("SET GENERATOR G_TESTE TO %1").arg(c.inicio));
        EXPECT_EQ(b.dm->GeraSequence(sqlChavesTest(c.tabela), sqlChavesTest("G_TESTE")), c.esperado);
        EXPECT_EQ(geradorAtual(b), c.depois);
    }
    b.Sql(sqlChavesTest("SET GENERATOR G_TESTE TO 10"));
    // Two calls in a row give 12 and 13 while the generator goes to 11 and 12, so the distance of
    // one does not grow from call to call.
    EXPECT_EQ(b.dm->GeraSequence(sqlChavesTest("TAB_OS"), sqlChavesTest("G_TESTE")), 12);
    EXPECT_EQ(b.dm->GeraSequence(sqlChavesTest("TAB_OS"), sqlChavesTest("G_TESTE")), 13);
    EXPECT_EQ(geradorAtual(b), 12);
}

// The refusals cover an unknown generator, a table's name in its place, an empty name, and text
// that would ask for a second value if pasted into the statement. A failure is told by -1, not by
// an exception.
TEST(GeraSequence, ErrorsGiveMinusOneAndLeaveTheGeneratorAlone)
{
    TTesteBanco b;
    b.Sql(sqlChavesTest("CREATE SEQUENCE G_TESTE"));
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
        // The generator is set to 10 only once, before the loop, so a step taken by any of the
        // cases would also show in those after it.
        EXPECT_EQ(geradorAtual(b), 10);
    }
}

// Unlike GeraSequence this gives the generator's new value with nothing added, 11 from 10, and
// raises TErroBanco where the other returns -1. A caller changing from one to the other has to
// change both the number it expects and its handling of errors.
TEST(Generator, ReturnsTheValueItselfAndRaisesOnErrors)
{
    TTesteBanco b;
    b.Sql(sqlChavesTest("CREATE SEQUENCE G_TESTE"));
    b.Sql(sqlChavesTest("SET GENERATOR G_TESTE TO 10"));
    EXPECT_EQ(b.dm->Generator(sqlChavesTest("G_TESTE")), 11);
    EXPECT_EQ(b.dm->Generator(sqlChavesTest("G_TESTE")), 12);
    EXPECT_EQ(geradorAtual(b), 12);
    EXPECT_THROW(b.dm->Generator(sqlChavesTest("G_NAO_EXISTE")), TErroBanco);
    // Pasted into a GEN_ID call this text would close it and open another, moving the generator by
    // 100. The reading of 12 below shows that nothing ran.
    EXPECT_THROW(b.dm->Generator(sqlChavesTest("G_TESTE,100) + GEN_ID(G_TESTE")), TErroBanco);
    EXPECT_EQ(geradorAtual(b), 12);
}

TEST(Commit, OutsideAUnitEveryStatementIsAlreadyCommitted)
{
    TTesteBanco b;
    criaTabChave(b);
    // Opened before the insert. It must see the row through a query started later, since its own
    // statements do not share a transaction.
    TOutraEstacao outra(b.dm->DBAUTO());
    b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (1, 'antes')"));
    EXPECT_EQ(outra.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 1);
    // No transaction is left behind: what follows is seen at once by the other station.
    b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (2, 'depois')"));
    // The inner ordered select gives LIST its rows in a steady order, so the joined text can be
    // compared whole.
    EXPECT_EQ(txtChavesTest(outra.Valor(sqlChavesTest("SELECT LIST(CM_COD) FROM (SELECT CM_COD FROM TAB_CHAVE ORDER BY 1)"))), "1,2");
}

TEST(Commit, InsideAUnitNothingIsCommittedBeforeItsConfirmaInAnyBuild)
{
    // A shop's build keeps the rule too: the shared module has no commit that could store half
    // of a unit. Helpers nested in the unit (their own units join it) commit nothing either.
    for (const bool bComoNaLoja : {false, true}) {
        SCOPED_TRACE(bComoNaLoja ? "as in a shop" : "with the checks");
        // Holds the shop mode for one round. Declared before the database, it is destroyed after
        // it, so everything done in the round, closing included, happens in the same mode.
        std::optional<TUnitOfWork::TComoNaLoja> comoNaLoja;
        if (bComoNaLoja)
            comoNaLoja.emplace();
        TTesteBanco b;
        criaTabChave(b);
        TOutraEstacao outra(b.dm->DBAUTO());
        {
            // The outer unit owns the transaction. From here to the end of the block the inserts
            // are visible on this connection alone.
            TUnitOfWork unidade(b.dm->DBAUTO());
            b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (1, 'a')"));
            {
                TUnitOfWork ajudante(b.dm->DBAUTO());
                b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (2, 'b')"));
                // The inner unit has joined the outer one, so its Confirma commits nothing, and
                // the other station still counts 0 rows just below.
                ajudante.Confirma();
            }
            EXPECT_EQ(outra.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 0);
            b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (3, 'c')"));
            // the unit ends without Confirma: it rolls back, the helper's rows with it
        }
        // Read on the connection that did the inserts: 0 here means that the rows were rolled
        // back, not merely hidden from others.
        EXPECT_EQ(b.Valor(sqlChavesTest("SELECT COUNT(*) FROM TAB_CHAVE")).toInt(), 0);
        // The next unit must begin a transaction of its own. If this one were still open it would
        // join it, and its Confirma would commit nothing.
        EXPECT_FALSE(TUnitOfWork::Aberta(b.dm->DBAUTO()));
        {
            TUnitOfWork unidade(b.dm->DBAUTO());
            b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (4, 'd')"));
            b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (5, 'e')"));
            // The confirm of the outermost unit is what commits: the other station then sees 4 and
            // 5 together, and none of 1 to 3.
            unidade.Confirma();
        }
        EXPECT_EQ(txtChavesTest(outra.Valor(sqlChavesTest("SELECT LIST(CM_COD) FROM (SELECT CM_COD FROM TAB_CHAVE ORDER BY 1)"))), "4,5");
    }
}

TEST(HoraServidor, ServerClockWhileConnected)
{
    TTesteBanco b;
    // The bounds are read from the server too, so the test does not depend on the local clock
    // agreeing with it.
    const QDateTime antes = b.Valor(sqlChavesTest("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    const QDateTime dataHora = b.dm->DataHoraServidor();
    const QDate data = b.dm->DataServidor();
    const QDateTime hora = b.dm->HoraServidor();
    const QDateTime depois = b.Valor(sqlChavesTest("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    ASSERT_TRUE(dataHora.isValid());
    EXPECT_LE(antes, dataHora);
    EXPECT_LE(dataHora, depois);
    // Midnight may pass between the two readings, so either day is accepted.
    EXPECT_TRUE(data == antes.date() || data == depois.date());
    // A time of day from the server carries the zero date.
    EXPECT_EQ(hora.date(), QDate(1899, 12, 30));
    ASSERT_TRUE(hora.time().isValid());
    // The lower bound is cut to whole seconds because the server's time may come without
    // fractions. With antes at 10:00:05.700 and hora at 10:00:05.000 the uncut comparison would
    // fail although the clock is right.
    EXPECT_LE(QTime(antes.time().hour(), antes.time().minute(), antes.time().second()), hora.time());
    EXPECT_LE(hora.time(), depois.time());
}

// With the connection closed the three methods still answer, from the local clock, so the bounds
// are local readings as well.
TEST(HoraServidor, LocalClockWhenTheDatabaseIsClosed)
{
    TTesteBanco b;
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

// A table whose only row has key 41, so the first key offered is 42. Its constraints provide both
// kinds of refusal: the primary key gives a repeated key, while NOT NULL and the 10 characters
// give errors that a new key would not cure.
struct TPostaFixture {
    TTesteBanco b;
    TPostaFixture()
    {
        b.Sql(sqlChavesTest("CREATE TABLE TAB_CHAVE (CM_COD INTEGER NOT NULL PRIMARY KEY, CM_NOM VARCHAR(10) NOT NULL)"));
        b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (41, 'velho')"));
    }
    // Serves as the post inside a test's own callback: the key comes from PostaIncrementa, and the
    // error and the duplicate flag go back to it.
    bool insere(int chave, const QString& nome, QString& erro, bool& duplicada)
    {
        return insereChavesTest(b.dm->DBAUTO(), sqlChavesTest("INSERT INTO TAB_CHAVE (CM_COD, CM_NOM) VALUES (:CHAVE, :NOM)"),
                                {{sqlChavesTest(":CHAVE"), chave}, {sqlChavesTest(":NOM"), nome}}, erro, duplicada);
    }
    // Here the map names its value without a colon and leaves :CHAVE out, because InsereIncrementa
    // supplies the key itself, a new one at each attempt.
    int insereIncrementa(const QString& nome, QString& erro)
    {
        return b.dm->InsereIncrementa(sqlChavesTest("TAB_CHAVE"), sqlChavesTest("CM_COD"),
                                      sqlChavesTest("INSERT INTO TAB_CHAVE (CM_COD, CM_NOM) VALUES (:CHAVE, :NOM)"), {{sqlChavesTest("NOM"), nome}}, &erro);
    }
    // Posts through a callback, which lets a test watch the keys offered or invent the outcome of
    // an attempt.
    int posta(const TDMPrincipal::PostaComChave& post, QString& erro)
    {
        return b.dm->PostaIncrementa(sqlChavesTest("TAB_CHAVE"), sqlChavesTest("CM_COD"), post, &erro);
    }
    // The whole table as one text in key order, such as "41=velho,42=nova", so a missing row and
    // an extra one both fail the comparison.
    std::string linhas() { return txtChavesTest(b.Valor(sqlChavesTest("SELECT LIST(CM_COD || '=' || CM_NOM) FROM (SELECT * FROM TAB_CHAVE ORDER BY 1)"))); }
};

// The notice given when no key could be had or the attempts ran out, in place of the engine's own
// text.
const std::string kNaoSalvouChavesTest = "Não foi possível salvar o registro. Tente novamente.";

} // namespace

TEST(ErroChaveDuplicada, RecognisesTheEnginesDuplicateKeyErrors)
{
    TPostaFixture f;
    // Adds a second way of repeating a value, which the engine reports in other words than a
    // repeated primary key.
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
        // Every command must fail. One that succeeded would leave no error to classify.
        ASSERT_FALSE(q.exec(sqlChavesTest(c.comando)));
        const QSqlError e = q.lastError();
        EXPECT_EQ(TDMPrincipal::ErroChaveDuplicada(e.nativeErrorCode(), TErroBanco::texto(e)), c.duplicada)
            << e.nativeErrorCode().toStdString() << " " << TErroBanco::texto(e).toStdString();
    }
    // The code alone, or the text alone, is enough; other codes are not duplicates.
    EXPECT_TRUE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("-803"), QString()));
    // The texts carry names of constraints and tables, so recognition must rest on the fixed part
    // of the sentence.
    EXPECT_TRUE(TDMPrincipal::ErroChaveDuplicada(QString(), sqlChavesTest("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"")));
    EXPECT_TRUE(TDMPrincipal::ErroChaveDuplicada(QString(), sqlChavesTest("attempt to store duplicate value (visible to active transactions) in unique index \"IX\"")));
    // The code has to match whole, sign included: neither -8030, which merely begins with -803,
    // nor 803 counts.
    EXPECT_FALSE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("-8030"), QString()));
    EXPECT_FALSE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("803"), QString()));
    EXPECT_FALSE(TDMPrincipal::ErroChaveDuplicada(sqlChavesTest("-625"), sqlChavesTest("validation error for column")));
}

// The callback stores a foreign row under 42 just before its own insert with 42, which the primary
// key then refuses. The second attempt gets 43. Both the row of the other station and our own must
// remain.
TEST(PostaIncrementa, KeyTakenByAnotherStationBeforeThePostIsRetriedWithTheNextKey)
{
    TPostaFixture f;
    TOutraEstacao outra(f.b.dm->DBAUTO());
    std::vector<int> chaves;
    QString erro;
    const int chave = f.posta(
        [&](int c, QString& e, bool& duplicada) {
            chaves.push_back(c);
            // Only the first attempt is disturbed. Taking the key each time would use up the
            // retries.
            if (chaves.size() == 1) // the other station posts between our read and our post
                outra.Sql(QStringLiteral("INSERT INTO TAB_CHAVE VALUES (%1, 'outra')").arg(c));
            return f.insere(c, sqlChavesTest("nossa"), e, duplicada);
        },
        erro);
    EXPECT_EQ(chave, 43) << erro.toStdString();
    EXPECT_EQ(chaves, (std::vector<int>{42, 43}));
    EXPECT_EQ(f.linhas(), "41=velho,42=outra,43=nossa");
}

// Reading the largest key again is not enough here. The unit's transaction sees 41 as the largest
// and would offer 42 once more, yet the primary key refuses it because of the row committed
// outside. The retry has to go past the refused key itself, to 43.
TEST(PostaIncrementa, InsideAUnitTheRetryTakesANewKeyEvenWhenTheTakenOneIsNotVisible)
{
    TPostaFixture f;
    TOutraEstacao outra(f.b.dm->DBAUTO());
    QString erro;
    int chave = -1;
    {
        TUnitOfWork unidade(f.b.dm->DBAUTO());
        // This insert makes the transaction begin before the other station commits, which is what
        // keeps row 42 out of its sight.
        f.b.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (1, 'item')"));
        // Committed by the other station after our transaction began, so our reading of the
        // largest key does not see it, but the primary key does.
        outra.Sql(sqlChavesTest("INSERT INTO TAB_CHAVE VALUES (42, 'outra')"));
        chave = f.insereIncrementa(sqlChavesTest("nossa"), erro);
        unidade.Confirma();
    }
    EXPECT_EQ(chave, 43) << erro.toStdString();
    // Row 1 is still there, so the refused insert was undone alone and the earlier work of the
    // unit was kept.
    EXPECT_EQ(f.linhas(), "1=item,41=velho,42=outra,43=nossa");
}

TEST(PostaIncrementa, InsertWithoutConflictUsesTheIncrementaKey)
{
    TPostaFixture f;
    QString erro;
    EXPECT_EQ(f.insereIncrementa(sqlChavesTest("nova"), erro), 42) << erro.toStdString();
    EXPECT_EQ(f.linhas(), "41=velho,42=nova");
}

// Only a repeated key is worth another attempt. A text too long for its column would fail with any
// key, so the call ends with -1 and the error's own message.
TEST(PostaIncrementa, OtherErrorsAreNotRetried)
{
    TPostaFixture f;
    QString erro;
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
    // One call proves that duplicada decides on the retry and not the false returned by the post.
    EXPECT_EQ(tentativas, 1);
    // An error that is not a repeated key reaches the caller with its text unchanged.
    EXPECT_EQ(erro.toStdString(), "disco cheio");
}

TEST(PostaIncrementa, RetriesAreBoundedAndEachTakesANewKey)
{
    TPostaFixture f;
    std::vector<int> chaves;
    QString erro;
    // Claims a repeated key without touching the table, so the keys can rise only because the
    // method moves past those refused, not because rows were added.
    const auto sempreDuplicada = [&](int c, QString& e, bool& duplicada) {
        chaves.push_back(c);
        e = sqlChavesTest("violation of PRIMARY or UNIQUE KEY constraint");
        duplicada = true;
        return false;
    };
    EXPECT_EQ(f.posta(sempreDuplicada, erro), -1);
    // The limits leave the exact number of attempts open: at least one retry, and an end after ten
    // at most.
    EXPECT_GE(chaves.size(), 2u);
    EXPECT_LE(chaves.size(), 10u);
    for (size_t i = 1; i < chaves.size(); ++i)
        EXPECT_GT(chaves[i], chaves[i - 1]);
    // Once the attempts are used up, the engine's sentence about the constraint is replaced by the
    // general notice to try again.
    EXPECT_EQ(erro.toStdString(), kNaoSalvouChavesTest);
    EXPECT_EQ(f.linhas(), "41=velho");
}

// From a largest key of -1 the next is 0, and it must be posted and returned as a normal key. Only
// -1 means failure, so a test for values not above zero would lose this record.
TEST(PostaIncrementa, KeyZeroIsAKey)
{
    TPostaFixture f;
    f.b.Sql(sqlChavesTest("UPDATE TAB_CHAVE SET CM_COD = -1"));
    QString erro;
    EXPECT_EQ(f.insereIncrementa(sqlChavesTest("zero"), erro), 0) << erro.toStdString();
    EXPECT_EQ(f.linhas(), "-1=velho,0=zero");
}

// Without a key the callback is never called, so a post may rely on getting a usable one. Although
// it would have returned true, the result is -1 with the general notice.
TEST(PostaIncrementa, NoKeyNoPost)
{
    TPostaFixture f;
    int tentativas = 0;
    QString erro;
    const auto conta = [&](int, QString&, bool&) {
        ++tentativas;
        return true;
    };
    EXPECT_EQ(f.b.dm->PostaIncrementa(sqlChavesTest("TAB_NAO_EXISTE"), sqlChavesTest("CM_COD"), conta, &erro), -1);
    EXPECT_EQ(tentativas, 0);
    EXPECT_EQ(erro.toStdString(), kNaoSalvouChavesTest);
}

// ---- keys from a generator per table ---------------------------------------------------------

namespace {

// A second station: a main module of its own on the same databases.
struct TSegundaEstacaoChavesTest {
    // Must stay above dm, which is built with it: members are created in this order and destroyed
    // in the reverse one.
    TMensagensRoteiro msg;
    TDMPrincipal dm{msg};
    TSegundaEstacaoChavesTest()
    {
        dm.AtualizaDatabase();
        // A failed connection shows in this flag and not as an exception. It is raised here so
        // that a test does not go on with a station that cannot work.
        if (dm.bProblemas)
            throw std::runtime_error("segunda estação sem conexão");
    }
};

void insereMktChavesTest(TDMPrincipal& dm, int chave)
{
    QSqlQuery q(dm.DBAUTO());
    q.prepare(sqlChavesTest("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (:CHAVE, 'MARKETING ' || :CHAVE)"));
    // The parameter appears twice in the statement, as the key and inside the description, and one
    // bind by name fills both.
    q.bindValue(sqlChavesTest(":CHAVE"), chave);
    Executa(q);
}

} // namespace

// Two stations saving at once, each inside its unit of work: both ask a key before either posts.
// One above the largest key would give both the same number, and the second insert would wait for
// the first station's transaction.
TEST(Incrementa, TwoStationsInsideOpenUnitsTakeDistinctKeys)
{
    TTesteBanco b;
    TSegundaEstacaoChavesTest outra;
    const struct {
        const char* caso;
        bool foto;
        const char* tabela;
        const char* campo;
        const char* insere;
    } casos[] = {
        {"main database", false, "TAB_CAD_MKT", "CM_COD_MKT", "INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (:CHAVE, 'M' || :CHAVE)"},
        {"photos database", true, "TAB_FOTOS_OS", "CM_COD_FOTO_OS", "INSERT INTO TAB_FOTOS_OS (CM_COD_FOTO_OS, CM_COD_OS) VALUES (:CHAVE, 1)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString tabela = sqlChavesTest(c.tabela), campo = sqlChavesTest(c.campo);
        // Both stations live in this one thread. If one had to wait for the other's transaction,
        // nobody would be left to end it, so the keys have to be distinct before anything is
        // posted.
        TDMPrincipal* const estacoes[] = {b.dm.get(), &outra.dm};
        const auto banco = [&](TDMPrincipal* e) { return c.foto ? e->DBFOTO() : e->DBAUTO(); };
        const auto toma = [&](TDMPrincipal* e) { return c.foto ? e->IncrementaFoto(tabela, campo) : e->Incrementa(tabela, campo); };
        const auto insere = [&](TDMPrincipal* e, int chave) {
            QSqlQuery q(banco(e));
            q.prepare(sqlChavesTest(c.insere));
            q.bindValue(sqlChavesTest(":CHAVE"), chave);
            Executa(q);
        };
        const auto valor = [&](const QString& sql) {
            QSqlQuery q(banco(b.dm.get()));
            Executa(q, sql);
            return q.next() ? q.value(0).toInt() : -1;
        };
        // The table may already have rows, so the keys and the final count are measured from this
        // value. On an empty table it is 0.
        const int maior = valor(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(campo, tabela));
        std::set<int> chaves;
        {
            // Two transactions open at once, on separate connections, and neither sees the rows of
            // the other until the confirms at the end of the block.
            TUnitOfWork unidadeA(banco(estacoes[0])), unidadeB(banco(estacoes[1]));
            for (int volta = 0; volta < 3; ++volta) {
                // Both keys are taken before either row is posted, the moment at which reading the
                // largest key would give the same number twice.
                const int ka = toma(estacoes[0]), kb = toma(estacoes[1]);
                ASSERT_GT(ka, maior);
                ASSERT_GT(kb, maior);
                // Has to stop the test at once, because the inserts below with equal keys would
                // leave one connection waiting for the other.
                ASSERT_NE(ka, kb);
                insere(estacoes[0], ka);
                insere(estacoes[1], kb);
                chaves.insert(ka);
                chaves.insert(kb);
            }
            // The second half lets the method take the key and post in one call, with the stations
            // in turn. It runs for the main database alone.
            if (!c.foto)
                for (int volta = 0; volta < 3; ++volta)
                    for (TDMPrincipal* e : estacoes) {
                        QString erro;
                        const int k = e->InsereIncrementa(tabela, campo, sqlChavesTest(c.insere), {}, &erro);
                        ASSERT_GT(k, maior) << erro.toStdString();
                        chaves.insert(k);
                    }
            unidadeA.Confirma();
            unidadeB.Confirma();
        }
        // Three rounds of two stations make 6 keys, and the second half adds another 6 for the
        // main database. A key given twice would make the set smaller.
        const size_t esperadas = c.foto ? 6u : 12u;
        EXPECT_EQ(chaves.size(), esperadas);
        // Counts the rows above the starting key after both commits, so every key handed out
        // belongs to a stored row.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 > %3").arg(tabela, campo).arg(maior)), static_cast<int>(esperadas));
    }
}

// Every table whose keys Incrementa gives, seeded ones too, has its generator on a new database,
// standing at the largest key: the next key is one above it and each call takes a new one.
TEST(Incrementa, ANewDatabaseHasAGeneratorAtTheLargestKeyOfEveryTableItServes)
{
    TTesteBanco b;
    const struct {
        // A table that gets its keys from Incrementa belongs in this list with its key column. One
        // left out is not checked here.
        const char* tabela;
        const char* campo;
    } casos[] = {
        {"TAB_0175", "CM_COD_0175"}, {"TAB_0205", "CM_COD_0205"},
        {"TAB_APLICACAO", "CM_COD_APLICACAO"}, {"TAB_APLICACAO_PROD", "CM_COD_APLICACAO"},
        {"TAB_CAB_ECA_LHO", "CM_COD_CAB"}, {"TAB_CAD_ALQ", "CM_COD_ALQ"}, {"TAB_CAD_AUT", "CM_COD_AUT"},
        {"TAB_CAD_CLI", "CM_COD_CLI"}, {"TAB_CAD_COMBUSTIVEL", "CM_COD_COMBUSTIVEL"}, {"TAB_CAD_COMP", "CM_COD_COMP"},
        {"TAB_CAD_COR", "CM_COD_COR"}, {"TAB_CAD_DEF", "CM_COD_DEF"}, {"TAB_CAD_FAB", "CM_COD_FAB"},
        {"TAB_CAD_GRP", "CM_COD_GRP"}, {"TAB_CAD_MKT", "CM_COD_MKT"}, {"TAB_CAD_MOTOR", "CM_COD_MOTOR"},
        {"TAB_CAD_MSG", "CM_COD_MSG"}, {"TAB_CAD_PER", "CM_COD_PER"}, {"TAB_CAD_REP", "CM_COD_REP"},
        {"TAB_CAD_SEG", "CM_COD_SEG"}, {"TAB_CAD_SIM", "CM_COD_SIM"}, {"TAB_CAD_SV", "CM_COD_SV"},
        {"TAB_CAD_TEL", "CM_COD_TEL"}, {"TAB_CAD_TRANSMISSAO", "CM_COD_TRANSMISSAO"}, {"TAB_CAD_USR", "CM_COD_USR"},
        {"TAB_CAD_VEC", "CM_COD_VEC"}, {"TAB_CFOP_PROD", "CM_COD_CFOP_PROD"}, {"TAB_COD_EQV_PROD", "CM_COD_CTR_EQV"},
        {"TAB_COLUNAS_GRID", "CM_COD_COLUNAS"}, {"TAB_CTR_CLI_VEC", "CM_COD_CTR"}, {"TAB_CTR_PER_TIP", "CM_COD_CTR_PER_TIP"},
        {"TAB_CTR_PGT", "CM_COD_CTR_PGT"}, {"TAB_END_CLI_CBR", "CM_COD_END"}, {"TAB_FORM_STORAGE", "CM_COD_STR"},
        {"TAB_FOR_NEC_PROD", "CM_COD_FOR_PROD"}, {"TAB_GRID", "CM_COD_GRID"}, {"TAB_GRP_PROD", "CM_COD_GRP"},
        {"TAB_INSUMO_SV", "CM_COD_INSUMO_SV"}, {"TAB_ITEM_CHK_LIST", "CM_COD_ITE_CHK"}, {"TAB_LOCAL_PROD", "CM_COD_LOCAL"},
        {"TAB_MEIO_PGT", "CM_COD_MEIO_PGT"}, {"TAB_MODELO_VEICULO", "CM_COD_MODELO"}, {"TAB_MONTADORA", "CM_COD_MONTADORA"},
        {"TAB_PROD_CONV", "CM_COD_CONV"}, {"TAB_SUB_GRP", "CM_COD_SUB"}, {"TAB_TIP_SV", "CM_COD_TIP"},
        {"TAB_TIP_USR", "CM_COD_TIP_USR"}, {"TAB_TRAT_TIP_LGR", "CM_COD_TIP_LGR"}, {"TAB_TRIB_PROD", "CM_COD_TRIB_PROD"},
        {"TAB_VAL_SV_FOR", "CM_COD_VAL_SV_FOR"}, {"TAB_VEC_PROD", "CM_COD_CTR_PROD"}, {"TAB_VEC_SV", "CM_COD_VEC_SV"},
        {"TAB_VEICULOS", "CM_COD_VEICULO"}, {"TAB_VERSAO_VEICULO", "CM_COD_VERSAO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = sqlChavesTest(c.tabela), campo = sqlChavesTest(c.campo);
        // The older model list holds only its reserved row -1: its keys start at 1.
        const int maior = b.Valor(QStringLiteral("SELECT MAXVALUE(COALESCE(MAX(%1), 0), 0) FROM %2").arg(campo, tabela)).toInt();
        // No row is posted between the two calls, so the second number can only come from the
        // generator: with a largest key of 5 they give 6 and 7, where reading the table again
        // would give 6 twice.
        EXPECT_EQ(b.dm->Incrementa(tabela, campo), maior + 1);
        EXPECT_EQ(b.dm->Incrementa(tabela, campo), maior + 2);
    }
    // The photo table is empty on a new database, so its generator starts with 1.
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTOS_OS"), sqlChavesTest("CM_COD_FOTO_OS")), 1);
    EXPECT_EQ(b.dm->IncrementaFoto(sqlChavesTest("TAB_FOTOS_OS"), sqlChavesTest("CM_COD_FOTO_OS")), 2);
}

// A later script's tables get their generators at the end of its run, past the keys it seeded,
// whatever the length of their names; a table that has one keeps it above the keys a script
// posts. Another run sends no generator back.
TEST(Incrementa, TablesOfALaterScriptGetGeneratorsPastTheKeysItPosted)
{
    TTesteBanco b;
    QList<TScript> scripts = TSchemaRunner::ScriptsCompilados(sqlChavesTest("main"));
    // The added scripts are numbered after the last one known, so they count as pending on a
    // database where the others have already run.
    const int base = scripts.last().numero;
    // The two long names differ only in their last character. Generator names formed from a
    // shortened table name would be the same for both, and the two tables would then share their
    // keys. The key columns also differ in type, SMALLINT and BIGINT beside INTEGER.
    scripts << TScript{base + 1, sqlChavesTest("9001_tabelas.sql"),
                       sqlChavesTest("CREATE TABLE TAB_TESTE_NOVA (CM_COD INTEGER NOT NULL PRIMARY KEY, CM_DES VARCHAR(10));\n"
                                     "CREATE TABLE TAB_UM_NOME_MUITO_COMPRIDO_AAA1 (CM_COD SMALLINT NOT NULL PRIMARY KEY);\n"
                                     "CREATE TABLE TAB_UM_NOME_MUITO_COMPRIDO_AAA2 (CM_COD BIGINT NOT NULL PRIMARY KEY);")}
            << TScript{base + 2, sqlChavesTest("9002_dados.sql"),
                       sqlChavesTest("INSERT INTO TAB_TESTE_NOVA VALUES (7, 'a');\n"
                                     "INSERT INTO TAB_UM_NOME_MUITO_COMPRIDO_AAA2 VALUES (40);\n"
                                     "INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (500, 'X');")};
    const struct {
        const char* tabela;
        const char* campo;
        // First key expected after the scripts, one above the largest they stored: 7 gives 8, 40
        // gives 41, 500 gives 501, and the table left empty gives 1.
        int primeira;
    } casos[] = {
        {"TAB_TESTE_NOVA", "CM_COD", 8},
        {"TAB_UM_NOME_MUITO_COMPRIDO_AAA1", "CM_COD", 1},
        {"TAB_UM_NOME_MUITO_COMPRIDO_AAA2", "CM_COD", 41},
        {"TAB_CAD_MKT", "CM_COD_MKT", 501},
    };
    for (int execucao = 0; execucao < 2; ++execucao) {
        SCOPED_TRACE(execucao == 0 ? "the run of the scripts" : "a run with nothing pending");
        // The same list is run twice. The second time nothing is pending, but the runner still
        // goes through its end, where a generator could be set back.
        const TResultadoScripts r = TSchemaRunner(b.dm->DBAUTO(), scripts).ExecutaPendentes();
        ASSERT_TRUE(r.ok) << r.scriptFalho.toStdString() << ": " << r.erro.toStdString();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tabela);
            const QString tabela = sqlChavesTest(c.tabela), campo = sqlChavesTest(c.campo);
            // Each run takes two keys without posting a row. TAB_TESTE_NOVA gives 8 and 9, then 10
            // and 11, although its largest stored key is still 7. A generator put back to the
            // stored rows would give 8 again.
            EXPECT_EQ(b.dm->Incrementa(tabela, campo), c.primeira + 2 * execucao);
            EXPECT_EQ(b.dm->Incrementa(tabela, campo), c.primeira + 2 * execucao + 1);
        }
    }
}

// Keys posted by hand past the generator, or a generator left behind the keys stored: the save
// still gets a fresh key, at once or after one refusal, and the next one needs no retry.
TEST(PostaIncrementa, KeysPostedPastTheGeneratorAreSkippedWithoutRefusal)
{
    const struct {
        const char* caso;
        // When false the generator stands where it was before the ten rows were posted by hand;
        // when true it is also put back to 0.
        bool geradorAtrasado;
        bool unidade;
    } casos[] = {
        {"posted by hand", false, false},
        {"posted by hand, saved inside a unit", false, true},
        {"a generator left behind", true, false},
        {"a generator left behind, saved inside a unit", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        const QString tabela = sqlChavesTest("TAB_CAD_MKT"), campo = sqlChavesTest("CM_COD_MKT");
        // Read without taking it, so the generator still points at the first of the keys that are
        // about to be occupied.
        const int inicio = b.dm->ProximaChave(tabela, campo);
        ASSERT_GT(inicio, 0);
        // More keys than the retries of a save.
        for (int i = 0; i < 10; ++i)
            insereMktChavesTest(*b.dm, inicio + i);
        if (c.geradorAtrasado)
            b.Sql(sqlChavesTest("SET GENERATOR GC_TAB_CAD_MKT TO 0"));
        // Opened only after the rows are stored, so they are committed already and the unit covers
        // just the saves under test.
        std::optional<TUnitOfWork> unidade;
        if (c.unidade)
            unidade.emplace(b.dm->DBAUTO());
        // The keys offered to the callback, the refused ones included, which shows how many
        // attempts a save needed.
        std::vector<int> tentadas;
        const auto posta = [&] {
            QString erro;
            const int k = b.dm->PostaIncrementa(
                tabela, campo,
                [&](int chave, QString& e, bool& duplicada) {
                    tentadas.push_back(chave);
                    return insereChavesTest(b.dm->DBAUTO(), sqlChavesTest("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (:CHAVE, 'NOVO ' || :CHAVE)"),
                                            {{sqlChavesTest(":CHAVE"), chave}}, e, duplicada);
                },
                &erro);
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            return k;
        };
        // The keys from inicio to inicio + 9 are occupied, so the first free one is inicio + 10.
        // Trying them one by one would run out of attempts before getting there.
        EXPECT_EQ(posta(), inicio + 10);
        // One refusal is allowed, after which the key must jump past all the stored rows at once.
        EXPECT_LE(tentadas.size(), 2u);
        tentadas.clear();
        EXPECT_EQ(posta(), inicio + 11);
        // A single attempt: the first save has brought the generator up to the stored keys, so the
        // second does not pay for the gap again.
        EXPECT_EQ(tentadas, std::vector<int>{inicio + 11});
        if (unidade)
            unidade->Confirma();
    }
}

// Good for showing the number that would come next, not for posting with it: until Incrementa
// takes the key, another caller can be told the same one.
TEST(ProximaChave, ReadsTheNextKeyWithoutTakingIt)
{
    TTesteBanco b;
    const QString tabela = sqlChavesTest("TAB_CAD_MKT"), campo = sqlChavesTest("CM_COD_MKT");
    const int proxima = b.dm->ProximaChave(tabela, campo);
    EXPECT_GT(proxima, 0);
    EXPECT_EQ(b.dm->ProximaChave(tabela, campo), proxima);
    // Incrementa hands out exactly the number announced, and only then does the next reading move
    // up by one.
    EXPECT_EQ(b.dm->Incrementa(tabela, campo), proxima);
    EXPECT_EQ(b.dm->ProximaChave(tabela, campo), proxima + 1);
    // Failures and names that are not identifiers give -1, as with Incrementa, so the result has
    // to be checked before it is shown or used.
    EXPECT_EQ(b.dm->ProximaChave(sqlChavesTest("TAB_NAO_EXISTE"), sqlChavesTest("CM_COD")), -1);
    EXPECT_EQ(b.dm->ProximaChave(sqlChavesTest("TAB_CAD_MKT; DROP"), campo), -1);
}
