// The program's own QtSql driver on a real embedded database: what is bound is what is stored
// (or a Portuguese refusal), and two connections changing one row wait for each other.
#include "database/DriverFirebird.h"
#include "database/Preparados.h"
#include "database/SqlLinhas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDateTime>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace {

class DriverFirebird : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.Sql(s("CREATE TABLE T_DRV (K INTEGER NOT NULL PRIMARY KEY, N NUMERIC(18,2), N4 NUMERIC(18,4), "
                "I INTEGER, SI SMALLINT, BI BIGINT, DP DOUBLE PRECISION, V VARCHAR(10), C3 CHAR(3), "
                "VNN VARCHAR(5) DEFAULT 'x' NOT NULL, D DATE, TS TIMESTAMP, TM TIME, B BLOB SUB_TYPE 0, "
                "BT BLOB SUB_TYPE 1, BO BOOLEAN)"));
        b.Sql(s("INSERT INTO T_DRV (K, V) VALUES (1, 'abc')"));
    }
    QSqlDatabase db() { return b.dm->DBAUTO(); }

    // Stores one value in a column of row 1; answers the refusal's text, or empty when stored.
    QString grava(const QString& coluna, const QVariant& valor)
    {
        QSqlQuery q(db());
        q.prepare(s("UPDATE T_DRV SET %1 = ? WHERE K = 1").arg(coluna));
        q.addBindValue(valor);
        return q.exec() ? QString() : q.lastError().databaseText();
    }
    QVariant le(const QString& coluna)
    {
        QSqlQuery q(db());
        q.exec(s("SELECT %1 FROM T_DRV WHERE K = 1").arg(coluna));
        return q.next() ? q.value(0) : QVariant(s("<sem linha>"));
    }

    // Another station's connection to the same database, named `nome`, not yet open.
    QSqlDatabase outraEstacao(const QString& nome)
    {
        QSqlDatabase outra = QSqlDatabase::addDatabase(fb::NomeDriver(), nome);
        outra.setDatabaseName(db().databaseName());
        outra.setUserName(s("SYSDBA"));
        outra.setPassword(Instalacao::SenhaBD());
        outra.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
        return outra;
    }

    TTesteBanco b;
};

const char kForaDoIntervalo[] = "fora do intervalo";
const char kNaoEstaNaForma[] = "não está na forma";

// Each kind of column against the values that used to be stored wrong: refused, never wrapped or
// taken as 0, and the row keeps what it held.
TEST_F(DriverFirebird, NumerosForaDoIntervaloOuMalFormadosSaoRecusados)
{
    struct Caso {
        const char* coluna;
        QVariant valor;
        const char* recusa; // part of the refusal, or null when stored
        QVariant lido;      // what is read back when stored
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Caso casos[] = {
        {"N", 1e20, kForaDoIntervalo, {}},
        {"N", 9.3e16, kForaDoIntervalo, {}},
        {"N", nan, kForaDoIntervalo, {}},
        {"N", -inf, kForaDoIntervalo, {}},
        {"N", s("abc"), kNaoEstaNaForma, {}},
        {"N", s("1.234,56"), kNaoEstaNaForma, {}},
        {"N", s("1234.56"), nullptr, 1234.56},
        {"N", 12.345, nullptr, 12.35},
        {"N", -0.005, nullptr, -0.01},
        // The half cent by money's rule, on the decimal the double stands for.
        {"N", 1.005, nullptr, 1.01},
        {"N", -10.075, nullptr, -10.08},
        {"N", 0.285, nullptr, 0.29},
        {"N4", 1.00005, nullptr, 1.0001},
        {"N", 92233720368547.75, nullptr, 92233720368547.75},
        {"N", qlonglong(92233720368547759LL), kForaDoIntervalo, {}},
        {"N4", 1.23456, nullptr, 1.2346},
        {"I", qlonglong(10000000000LL), "Um número está fora do intervalo", {}},
        {"I", 2147483647, nullptr, 2147483647},
        {"SI", 40000, "Um número está fora do intervalo", {}},
        {"BI", qlonglong(std::numeric_limits<qint64>::max()), nullptr, qlonglong(std::numeric_limits<qint64>::max())},
        {"DP", inf, kForaDoIntervalo, {}},
        {"DP", 1e300, nullptr, 1e300},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.coluna) + " <- " + k.valor.toString().toStdString());
        ASSERT_TRUE(grava(s(k.coluna), QVariant()).isEmpty());
        const QString erro = grava(s(k.coluna), k.valor);
        if (k.recusa) {
            EXPECT_TRUE(erro.contains(s(k.recusa))) << erro.toStdString();
            EXPECT_TRUE(le(s(k.coluna)).isNull());
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            if (k.lido.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(le(s(k.coluna)).toDouble(), k.lido.toDouble());
            else
                EXPECT_EQ(le(s(k.coluna)), k.lido);
        }
    }
}

TEST_F(DriverFirebird, TextosNulosEDatasComoOBancoGuarda)
{
    struct Caso {
        const char* coluna;
        QVariant valor;
        const char* recusa;
        QVariant lido;
    };
    const QDateTime quando(QDate(2026, 12, 17), QTime(6, 5, 4, 321));
    const Caso casos[] = {
        {"V", s("ção ãé"), nullptr, s("ção ãé")},
        {"V", s("12345678901"), "Um texto é maior do que o seu campo", {}},
        {"V", s("a😀"), "caracteres que o banco de dados não consegue guardar", {}},
        {"C3", s("ab"), nullptr, s("ab ")}, // a CHAR as long as its column, not four bytes a letter
        {"C3", s("é"), nullptr, s("é  ")},
        {"VNN", QVariant(QMetaType::fromType<QString>()), "", {}}, // NULL stays NULL: refused, not ''
        {"VNN", QString(), "", {}},
        {"V", QString(), nullptr, QVariant(QMetaType::fromType<QString>())},
        {"D", QDate(2026, 2, 28), nullptr, QDate(2026, 2, 28)},
        {"D", s("2026-03-01"), nullptr, QDate(2026, 3, 1)},
        {"TS", quando, nullptr, quando},
        {"TM", QTime(23, 59, 58, 7), nullptr, QTime(23, 59, 58, 7)},
        {"BO", true, nullptr, true},
        {"BT", s("texto longo ção"), nullptr, s("texto longo ção").toUtf8()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.coluna) + " <- " + k.valor.toString().toStdString());
        const QString erro = grava(s(k.coluna), k.valor);
        if (k.recusa) {
            EXPECT_FALSE(erro.isEmpty());
            EXPECT_TRUE(erro.contains(s(k.recusa))) << erro.toStdString();
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(le(s(k.coluna)), k.lido);
        }
    }
    EXPECT_EQ(le(s("VNN")).toString(), s("x"));
}

// A text longer than its column is refused naming that column, its length and the column's,
// for the statements that write columns from their parameters; one the driver cannot map keeps
// the plain sentence.
TEST_F(DriverFirebird, TextoLongoNomeiaOCampo)
{
    const struct {
        const char* sql;
        QVariantList valores;
        const char* mensagem;
    } casos[] = {
        {"UPDATE T_DRV SET C3 = ?, V = ? WHERE K = 1", {s("ab"), s("12345678901")},
         "Um texto é maior do que o seu campo no banco de dados aceita. Campo V: o texto tem 11 caracteres, e o campo aceita 10."},
        {"INSERT INTO T_DRV (K, VNN, V) VALUES (77, ?, ?)", {s("ok"), s("çãoçãoçãoçã")},
         "Campo V: o texto tem 11 caracteres, e o campo aceita 10."},
        {"UPDATE OR INSERT INTO T_DRV (K, VNN) VALUES (?, ?) MATCHING (K)", {78, s("123456")},
         "Campo VNN: o texto tem 6 caracteres, e o campo aceita 5."},
        {"UPDATE T_DRV SET V = 'x' || ? WHERE K = 1", {s("1234567890")}, "Um texto é maior do que o seu campo no banco de dados aceita."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        QSqlQuery q(db());
        ASSERT_TRUE(q.prepare(s(c.sql)));
        for (const QVariant& v : c.valores)
            q.addBindValue(v);
        ASSERT_FALSE(q.exec());
        const QString erro = q.lastError().databaseText();
        EXPECT_TRUE(erro.contains(s(c.mensagem))) << erro.toStdString();
        if (qstrcmp(c.sql, "UPDATE T_DRV SET V = 'x' || ? WHERE K = 1") == 0)
            EXPECT_FALSE(erro.contains(s("Campo"))) << erro.toStdString();
    }
}

// A statement run again and again with its values given at once (the bulk path) stores each
// row's own values, whatever the kinds and lengths before it; a value it refuses is refused as
// a bound one is, and values bound afterwards through QtSql take their place.
TEST_F(DriverFirebird, ValoresDadosDeUmaVezValemComoOsLigados)
{
    struct Linha {
        int k;
        QVariant v, n, d;
    };
    const Linha linhas[] = {
        {10, s("ção ãé ok"), 12.5, QDate(2026, 1, 2)},
        {11, s("a"), QVariant(QMetaType::fromType<double>()), QVariant(QMetaType::fromType<QDate>())},
        {12, QVariant(QMetaType::fromType<QString>()), 7, QDate(2026, 12, 31)},
        {13, s("0123456789"), -0.01, QDate(2025, 6, 30)},
        {14, s(""), 0.0, QDate(2026, 2, 1)},
    };
    {
        TPreparados p(db());
        const QString insere = s("INSERT INTO T_DRV (K, V, N, D) VALUES (?, ?, ?, ?)");
        for (const Linha& l : linhas)
            p.Consulta(insere, {l.k, l.v, l.n, l.d});
        try {
            p.Consulta(insere, {15, s("12345678901"), 1, QDate(2026, 1, 1)});
            ADD_FAILURE() << "a text longer than its column was stored";
        } catch (const TErroBanco& e) {
            EXPECT_TRUE(e.Mensagem().contains(s("Um texto é maior do que o seu campo"))) << e.Mensagem().toStdString();
        }
        p.Consulta(insere, {16, s("depois"), 2, QDate(2026, 1, 3)});
    }
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.k);
        QSqlQuery q(db());
        q.prepare(s("SELECT V, N, D FROM T_DRV WHERE K = ?"));
        q.addBindValue(l.k);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).isNull(), l.v.isNull());
        EXPECT_EQ(q.value(0).toString(), l.v.toString());
        EXPECT_EQ(q.value(1).isNull(), l.n.isNull());
        EXPECT_EQ(q.value(1).toDouble(), l.n.toDouble());
        EXPECT_EQ(q.value(2).toDate(), l.d.toDate());
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM T_DRV WHERE K = 15")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT V FROM T_DRV WHERE K = 16")).toString(), s("depois"));

    QSqlQuery q(db());
    ASSERT_TRUE(q.prepare(s("SELECT COUNT(*) FROM T_DRV WHERE K = ?")));
    ASSERT_TRUE(fb::DefineValores(q, {10}));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.bindValue(0, 99);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(DriverFirebird, BlobBinarioGrandeVoltaIgual)
{
    QByteArray dados;
    for (int i = 0; i < 200000; ++i)
        dados.append(char((i * 7) & 0xFF));
    ASSERT_TRUE(grava(s("B"), dados).isEmpty());
    EXPECT_EQ(le(s("B")).toByteArray(), dados);
}

// A text longer than its column compares as it is: it equals no value, and a LIKE pattern longer
// than the column still finds what it matches. Storing it is refused.
TEST_F(DriverFirebird, TextoMaisLongoQueAColunaSoCompara)
{
    QSqlQuery q(db());
    q.prepare(s("SELECT COUNT(*) FROM T_DRV WHERE V = ? OR V LIKE ?"));
    q.addBindValue(s("abc-mais-longo-que-dez"));
    q.addBindValue(s("%abc%"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.addBindValue(s("abc-mais-longo-que-dez"));
    q.addBindValue(s("zzz%"));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // The same statement, run again with short values, still answers.
    q.addBindValue(s("abc"));
    q.addBindValue(s("x"));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// A literal in the select list comes back on every row, whatever its length: a bare '' is a
// CHAR of no bytes, which once made the fetch fail and the query look empty.
TEST_F(DriverFirebird, LiteraisNaListaDeColunas)
{
    b.Sql(s("INSERT INTO T_DRV (K, V) VALUES (2, 'def')"));
    struct Caso {
        const char* expressao;
        QVariant lido;
    };
    const Caso casos[] = {
        {"''", s("")},
        {"'A'", s("A")},
        {"NULL", QVariant()},
        {"CAST('' AS CHAR(1))", s(" ")},
        {"CAST('' AS VARCHAR(1))", s("")},
        {"CAST(NULL AS CHAR(1))", QVariant()},
        {"'' || ''", s("")},
        {"TRIM('')", s("")}, // a VARCHAR of no bytes: the engine refuses CAST AS VARCHAR(0)
        {"TRIM(V) || ''", s("abc")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.expressao);
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(s("SELECT %1 AS X, K FROM T_DRV ORDER BY K").arg(s(k.expressao))))
            << q.lastError().text().toStdString();
        int linhas = 0;
        while (q.next()) {
            ++linhas;
            EXPECT_EQ(q.value(1).toInt(), linhas);
            EXPECT_EQ(q.value(0).isNull(), k.lido.isNull());
            if (!k.lido.isNull() && linhas == 1)
                EXPECT_EQ(q.value(0).toString(), k.lido.toString());
        }
        EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
        EXPECT_EQ(linhas, 2);
        EXPECT_EQ(q.record().fieldName(0), s("X"));
    }
}

// Outside a unit of work a statement commits as it runs; a schema change the engine refuses at
// its commit is a failure, not a success with nothing done.
TEST_F(DriverFirebird, CommitRecusadoForaDaUnidadeEhErro)
{
    b.Sql(s("CREATE VIEW V_DRV AS SELECT K FROM T_DRV"));
    QSqlQuery q(db());
    EXPECT_FALSE(q.exec(s("DROP TABLE T_DRV")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM T_DRV")).toInt(), 1);
}

TEST_F(DriverFirebird, ProcedimentoLinhasEColunasDaTabela)
{
    b.Sql(s("CREATE PROCEDURE P_DRV (X INTEGER) RETURNS (Y INTEGER, Z VARCHAR(5)) AS BEGIN Y = X * 2; Z = 'ok'; END"));
    QSqlQuery q(db());
    q.prepare(s("EXECUTE PROCEDURE P_DRV(?)"));
    q.addBindValue(21);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
    EXPECT_EQ(q.value(1).toString(), s("ok"));
    EXPECT_FALSE(q.next());

    for (int k = 2; k <= 5; ++k)
        b.Sql(s("INSERT INTO T_DRV (K) VALUES (%1)").arg(k));
    QSqlQuery l(db());
    ASSERT_TRUE(l.exec(s("SELECT K FROM T_DRV ORDER BY K")));
    ASSERT_TRUE(l.last());
    EXPECT_EQ(l.value(0).toInt(), 5);
    ASSERT_TRUE(l.seek(1));
    EXPECT_EQ(l.value(0).toInt(), 2);
    EXPECT_TRUE(l.previous());
    EXPECT_EQ(l.value(0).toInt(), 1);
    QSqlQuery f(db());
    f.setForwardOnly(true);
    ASSERT_TRUE(f.exec(s("SELECT K FROM T_DRV ORDER BY K")));
    int soma = 0;
    while (f.next())
        soma += f.value(0).toInt();
    EXPECT_EQ(soma, 15);

    const QSqlRecord r = db().record(s("t_drv"));
    EXPECT_EQ(r.count(), 16);
    EXPECT_EQ(r.fieldName(7), s("V"));
    EXPECT_EQ(r.field(1).metaType(), QMetaType::fromType<double>());
}

// A query outside a unit of work reads in the connection's read-only transaction; what may write
// still writes as it did under a transaction of its own: a selectable procedure that writes
// after its first row or before it, a function that writes, a query that locks its rows. And
// what another station commits meanwhile is seen by the next query.
TEST_F(DriverFirebird, ConsultasForaDaUnidadeQueGravamGravamEAsOutrasVeemOQueFoiGravado)
{
    b.Sql(s("CREATE PROCEDURE P_DEPOIS RETURNS (K INTEGER) AS BEGIN FOR SELECT K FROM T_DRV WHERE K < 100 INTO :K DO BEGIN "
            "SUSPEND; INSERT INTO T_DRV (K) VALUES (:K + 100); END END"));
    b.Sql(s("CREATE PROCEDURE P_ANTES RETURNS (K INTEGER) AS BEGIN INSERT INTO T_DRV (K) VALUES (7); K = 7; SUSPEND; END"));
    b.Sql(s("CREATE FUNCTION F_GRAVA RETURNS INTEGER AS BEGIN INSERT INTO T_DRV (K) VALUES (8); RETURN 8; END"));
    const struct {
        const char* sql;
        int primeiro;
        int gravado; // the key the statement wrote, or 0
    } casos[] = {
        {"SELECT K FROM P_DEPOIS", 1, 101},
        {"SELECT K FROM P_ANTES", 7, 7},
        {"SELECT F_GRAVA() FROM RDB$DATABASE", 8, 8},
        {"SELECT K FROM T_DRV WHERE K = 1 WITH LOCK", 1, 0},
        {"select k from t_drv where k = 1", 1, 0},
    };
    // What is the transaction's own: a fresh one for each query outside a unit, as before.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_TRUE(b.Valor(s("SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'X_DRV') FROM RDB$DATABASE")).isNull());
        EXPECT_EQ(b.Valor(s("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'X_DRV', '1') FROM RDB$DATABASE")).toInt(), 0);
    }
    const qint64 transacao = b.Valor(s("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
    EXPECT_NE(b.Valor(s("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong(), transacao);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        for (int vez = 0; vez < 2; ++vez) { // once as new, once as a statement kept by the connection
            if (c.gravado)
                b.Sql(s("DELETE FROM T_DRV WHERE K = %1").arg(c.gravado));
            QSqlQuery q(db());
            ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next()) << q.lastError().text().toStdString();
            EXPECT_EQ(q.value(0).toInt(), c.primeiro);
            while (q.next()) {
            }
            EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
            if (c.gravado)
                EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM T_DRV WHERE K = %1").arg(c.gravado)).toInt(), 1);
        }
    }

    const QString nome = s("estacao-") + QUuid::createUuid().toString();
    {
        const auto conexoes = [&] { return b.Valor(s("SELECT COUNT(*) FROM MON$ATTACHMENTS")).toInt(); };
        const int antes = conexoes();
        QSqlDatabase outra = outraEstacao(nome);
        ASSERT_TRUE(outra.open());
        EXPECT_EQ(conexoes(), antes + 1); // the monitoring tables as they are now
        for (int k = 50; k < 53; ++k) {
            QSqlQuery i(outra);
            ASSERT_TRUE(i.exec(s("INSERT INTO T_DRV (K) VALUES (%1)").arg(k)));
            QSqlQuery q(db());
            ASSERT_TRUE(q.exec(s("SELECT MAX(K) FROM T_DRV WHERE K < 100")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), k);
        }
        // A procedure the other station made after this one learnt the names: its first write
        // sends the query back to a transaction of its own, rows and all.
        QSqlQuery ddl(outra);
        ASSERT_TRUE(ddl.exec(s("CREATE PROCEDURE P_NOVA RETURNS (K INTEGER) AS BEGIN INSERT INTO T_DRV (K) VALUES (9); "
                               "K = 9; SUSPEND; END")))
            << ddl.lastError().text().toStdString();
        for (int vez = 0; vez < 2; ++vez) {
            b.Sql(s("DELETE FROM T_DRV WHERE K = 9"));
            QSqlQuery q(db());
            ASSERT_TRUE(q.exec(s("SELECT K FROM P_NOVA"))) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next()) << q.lastError().text().toStdString();
            EXPECT_EQ(q.value(0).toInt(), 9);
            EXPECT_FALSE(q.next());
            EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM T_DRV WHERE K = 9")).toInt(), 1);
        }
        outra.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// A procedure or function that only reads is read in the read-only transaction like a table
// (the register's lists call one per row, and each used to commit as a write); one that writes,
// calls another routine or reads its transaction's own still runs under a transaction of its own.
TEST_F(DriverFirebird, RotinasQueSoLeemLeemNaTransacaoDeLeitura)
{
    b.Sql(s("CREATE PROCEDURE P_LE (X INTEGER) RETURNS (K INTEGER) AS BEGIN "
            "/* INSERT in a comment */ FOR SELECT K FROM T_DRV WHERE K >= :X AND 'UPDATE' <> '' INTO :K DO SUSPEND; END"));
    b.Sql(s("CREATE FUNCTION F_LE (X INTEGER) RETURNS INTEGER AS BEGIN RETURN (SELECT COUNT(*) FROM T_DRV WHERE K >= :X); END"));
    b.Sql(s("CREATE PROCEDURE P_GRAVA RETURNS (K INTEGER) AS BEGIN INSERT INTO T_DRV (K) VALUES (7); K = 7; SUSPEND; END"));
    b.Sql(s("CREATE PROCEDURE P_CHAMA RETURNS (K INTEGER) AS BEGIN FOR SELECT K FROM P_GRAVA INTO :K DO SUSPEND; END"));
    b.Sql(s("CREATE PROCEDURE P_CONTEXTO RETURNS (K INTEGER) AS BEGIN K = CURRENT_TRANSACTION; SUSPEND; END"));
    const QString nome = s("monitor-") + QUuid::createUuid().toString();
    {
        QSqlDatabase outra = outraEstacao(nome);
        ASSERT_TRUE(outra.open());
        const struct {
            const char* sql;
            bool leitura;
        } casos[] = {
            {"SELECT K FROM P_LE(0)", true},
            {"SELECT F_LE(0) FROM T_DRV", true},
            {"SELECT K FROM P_GRAVA", false},
            {"SELECT K FROM P_CHAMA", false},
            {"SELECT K FROM P_CONTEXTO", false},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.sql);
            b.Sql(s("DELETE FROM T_DRV WHERE K = 7"));
            QSqlQuery q(db());
            ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next()) << q.lastError().text().toStdString();
            // The open cursor's transaction, as the server's monitoring sees it.
            QSqlQuery m(outra);
            ASSERT_TRUE(m.exec(s("SELECT T.MON$READ_ONLY FROM MON$STATEMENTS S JOIN MON$TRANSACTIONS T "
                                 "ON T.MON$TRANSACTION_ID = S.MON$TRANSACTION_ID "
                                 "WHERE S.MON$SQL_TEXT = '%1' AND S.MON$STATE <> 0").arg(QString::fromLatin1(c.sql))))
                << m.lastError().text().toStdString();
            ASSERT_TRUE(m.next());
            EXPECT_EQ(m.value(0).toInt() == 1, c.leitura);
            while (q.next()) {
            }
            EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
        }
        outra.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// Rows by column name: names in upper case, the later of two columns of one name, the values as
// read; every row of a statement alike, and no row no map.
TEST_F(DriverFirebird, LinhasPorNomeDeColuna)
{
    for (int k = 2; k <= 4; ++k)
        b.Sql(s("INSERT INTO T_DRV (K, V, I) VALUES (%1, 'v%1', %2)").arg(k).arg(k * 10));
    const QList<QVariantMap> linhas =
        Sql::Linhas(db(), s("SELECT k, V AS \"texto\", I AS X, K * 2 AS X, NULL AS NADA FROM T_DRV WHERE K >= ? ORDER BY K"), {2});
    ASSERT_EQ(linhas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& l = linhas.at(i);
        EXPECT_EQ(l.keys(), (QStringList{s("K"), s("NADA"), s("TEXTO"), s("X")}));
        EXPECT_EQ(l.value(s("K")).toInt(), i + 2);
        EXPECT_EQ(l.value(s("TEXTO")).toString(), s("v%1").arg(i + 2));
        EXPECT_EQ(l.value(s("X")).toInt(), (i + 2) * 2);
        EXPECT_TRUE(l.value(s("NADA")).isNull());
        EXPECT_TRUE(l.contains(s("NADA")));
    }
    EXPECT_EQ(Sql::PrimeiraLinha(db(), s("SELECT K, V FROM T_DRV WHERE K = ?"), {3}),
              (QVariantMap{{s("K"), 3}, {s("V"), s("v3")}}));
    EXPECT_TRUE(Sql::PrimeiraLinha(db(), s("SELECT K FROM T_DRV WHERE K = ?"), {99}).isEmpty());
    QSqlQuery q = Sql::Consulta(db(), s("SELECT V, K FROM T_DRV WHERE K = 4"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Sql::Linha(q), (QVariantMap{{s("K"), 4}, {s("V"), s("v4")}}));
}

// Whether a table is there: a table and a view are, a name that is none is not, and one made
// afterwards (here or by another station) is there from then on.
TEST_F(DriverFirebird, ExisteTabelaSegueOEsquema)
{
    b.Sql(s("CREATE VIEW V_EXISTE AS SELECT K FROM T_DRV"));
    EXPECT_TRUE(Sql::ExisteTabela(db(), s("T_DRV")));
    EXPECT_TRUE(Sql::ExisteTabela(db(), s("V_EXISTE")));
    EXPECT_FALSE(Sql::ExisteTabela(db(), s("T_NOVA")));
    b.Sql(s("CREATE TABLE T_NOVA (K INTEGER)"));
    EXPECT_TRUE(Sql::ExisteTabela(db(), s("T_NOVA")));
    EXPECT_FALSE(Sql::ExisteTabela(db(), s("T_OUTRA")));
    const QString nome = s("estacao-") + QUuid::createUuid().toString();
    {
        QSqlDatabase outra = outraEstacao(nome);
        ASSERT_TRUE(outra.open());
        QSqlQuery ddl(outra);
        ASSERT_TRUE(ddl.exec(s("CREATE TABLE T_OUTRA (K INTEGER)")));
        EXPECT_TRUE(Sql::ExisteTabela(db(), s("T_OUTRA")));
        outra.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// A number two stations take, read outside a unit of work: each read sees what the other station
// committed a moment before, and not what it has yet to commit (without waiting for it); a take
// by a read that another station's commit made old changes no row, and the read after it gives
// the number to take.
TEST_F(DriverFirebird, UmNumeroLidoForaDaUnidadeEOQueAOutraEstacaoConfirmou)
{
    ASSERT_TRUE(grava(s("I"), 10).isEmpty());
    const QString nome = s("estacao-") + QUuid::createUuid().toString();
    {
        QSqlDatabase outra = outraEstacao(nome);
        ASSERT_TRUE(outra.open());
        const auto toma = [](QSqlDatabase c, int lido) {
            QSqlQuery q(c);
            q.prepare(s("UPDATE T_DRV SET I = ? WHERE K = 1 AND I = ?"));
            q.addBindValue(lido + 1);
            q.addBindValue(lido);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            return q.numRowsAffected();
        };
        EXPECT_EQ(le(s("I")).toInt(), 10);
        const int lidoAqui = le(s("I")).toInt();
        EXPECT_EQ(toma(outra, 10), 1); // the other station takes 10 first
        EXPECT_EQ(le(s("I")).toInt(), 11);
        EXPECT_EQ(toma(db(), lidoAqui), 0); // this one's read is old: nothing taken
        EXPECT_EQ(toma(db(), le(s("I")).toInt()), 1);
        EXPECT_EQ(Sql::Primeiro(outra, s("SELECT I FROM T_DRV WHERE K = 1")).toInt(), 12);

        // Taken but not yet committed there: read here as it stood, at once; then as committed.
        ASSERT_TRUE(outra.transaction());
        EXPECT_EQ(toma(outra, 12), 1);
        EXPECT_EQ(le(s("I")).toInt(), 12);
        ASSERT_TRUE(outra.commit());
        EXPECT_EQ(le(s("I")).toInt(), 13);
        outra.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// A statement prepared again (the connection keeps the ones let go) runs as new: each binding's
// rows, what was written meanwhile, and after a schema change of this connection the table as
// it now stands.
TEST_F(DriverFirebird, ComandoPreparadoDeNovoVeOBancoComoEleEsta)
{
    b.Sql(s("INSERT INTO T_DRV (K, V) VALUES (2, 'dois')"));
    const auto texto = [this](int k) {
        QSqlQuery q(db());
        q.prepare(s("SELECT V FROM T_DRV WHERE K = ?"));
        q.addBindValue(k);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toString() : s("<sem linha>");
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texto(1), s("abc"));
        EXPECT_EQ(texto(2), s("dois"));
        EXPECT_EQ(texto(3), s("<sem linha>"));
    }
    EXPECT_EQ(grava(s("V"), s("novo")), QString());
    EXPECT_EQ(texto(1), s("novo"));
    // A refusal leaves the statement as good as new.
    EXPECT_FALSE(grava(s("V"), s("12345678901")).isEmpty());
    EXPECT_EQ(grava(s("V"), s("outro")), QString());
    EXPECT_EQ(texto(1), s("outro"));

    const auto colunas = [this] {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(s("SELECT * FROM T_DRV WHERE K = 1")));
        return q.record().count();
    };
    const int antes = colunas();
    EXPECT_EQ(colunas(), antes);
    b.Sql(s("ALTER TABLE T_DRV ADD EXTRA INTEGER"));
    EXPECT_EQ(colunas(), antes + 1);
}

// A statement run without preparing it (a schema script's) belongs to the unit of work: a table
// and its row made that way go with the unit's rollback and stay with its commit; its refusal is
// the engine's, as a query's; a statement prepared before a schema change made that way sees the
// table as it then stands; outside a unit it is refused and runs nothing.
TEST_F(DriverFirebird, ComandoSemPrepararNaUnidade)
{
    const auto tabelas = [this] {
        return b.Valor(s("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_IMED'")).toInt();
    };
    QSqlError e;
    EXPECT_FALSE(fb::ExecutaImediato(db(), s("CREATE TABLE T_IMED (X INTEGER)"), e));
    EXPECT_EQ(e.type(), QSqlError::TransactionError);
    EXPECT_EQ(tabelas(), 0);

    const auto colunas = [this] {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(s("SELECT * FROM T_DRV WHERE K = 1")));
        return q.record().count();
    };
    const int antes = colunas();
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        ASSERT_TRUE(db().transaction());
        e = QSqlError();
        EXPECT_TRUE(fb::ExecutaImediato(db(), s("CREATE TABLE T_IMED (X INTEGER)"), e)) << e.text().toStdString();
        EXPECT_TRUE(fb::ExecutaImediato(db(), s("INSERT INTO T_DRV (K, V) VALUES (7, 'sete')"), e)) << e.text().toStdString();
        ASSERT_TRUE(confirma ? db().commit() : db().rollback());
        EXPECT_EQ(tabelas(), confirma ? 1 : 0);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM T_DRV WHERE K = 7")).toInt(), confirma ? 1 : 0);
    }

    ASSERT_TRUE(db().transaction());
    EXPECT_FALSE(fb::ExecutaImediato(db(), s("INSERT INTO T_DRV (K, V) VALUES (7, 'de novo')"), e));
    QSqlQuery q(db());
    EXPECT_FALSE(q.exec(s("INSERT INTO T_DRV (K, V) VALUES (7, 'de novo')")));
    EXPECT_EQ(e.databaseText(), q.lastError().databaseText());
    EXPECT_EQ(e.nativeErrorCode(), q.lastError().nativeErrorCode());
    EXPECT_TRUE(fb::ExecutaImediato(db(), s("ALTER TABLE T_DRV ADD EXTRA INTEGER"), e)) << e.text().toStdString();
    ASSERT_TRUE(db().commit());
    EXPECT_EQ(colunas(), antes + 1);
}

// Another station keeps statements over a table prepared (it used them a moment ago) while this
// one changes the table, as a new version's scripts do: the change goes through, and the other
// station reads the table again as it now stands once it prepares its statement anew.
TEST_F(DriverFirebird, MudancaDeEsquemaComOutraEstacaoUsandoATabela)
{
    const QString nome = s("estacao-") + QUuid::createUuid().toString();
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(fb::NomeDriver(), nome);
        c.setDatabaseName(db().databaseName());
        c.setUserName(s("SYSDBA"));
        c.setPassword(Instalacao::SenhaBD());
        c.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
        ASSERT_TRUE(c.open());
        for (int i = 0; i < 3; ++i) {
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec(s("SELECT * FROM T_DRV WHERE K = 1")));
            ASSERT_TRUE(q.next());
            QSqlQuery u(c);
            u.prepare(s("UPDATE T_DRV SET I = ? WHERE K = 1"));
            u.addBindValue(i);
            ASSERT_TRUE(u.exec());
        }
        QSqlQuery ddl(db());
        EXPECT_TRUE(ddl.exec(s("ALTER TABLE T_DRV ADD EXTRA2 INTEGER"))) << ddl.lastError().text().toStdString();
        QSqlQuery u(db());
        EXPECT_TRUE(u.exec(s("UPDATE T_DRV SET EXTRA2 = 7 WHERE K = 1"))) << u.lastError().text().toStdString();
        QSqlQuery q(c);
        EXPECT_TRUE(q.exec(s("SELECT EXTRA2 FROM T_DRV WHERE K = 1"))) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 7);
        c.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// Two stations taking one row at once: the second waits for the first and then changes the row
// as the first left it, instead of failing with an update conflict. A hundred each, both in units
// of work, none lost.
TEST_F(DriverFirebird, DuasConexoesNaMesmaLinhaEsperamUmaAOutra)
{
    b.Sql(s("UPDATE T_DRV SET I = 1000 WHERE K = 1"));
    const QString nomeBanco = db().databaseName();
    std::atomic<int> falhas{0};
    QStringList erros;
    QMutex trava;
    auto estacao = [&](int n) {
        const QString nome = s("estacao-") + QUuid::createUuid().toString();
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(fb::NomeDriver(), nome);
            c.setDatabaseName(nomeBanco);
            c.setUserName(s("SYSDBA"));
            c.setPassword(Instalacao::SenhaBD());
            c.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
            if (!c.open()) {
                ++falhas;
                return;
            }
            for (int i = 0; i < n; ++i) {
                c.transaction();
                QSqlQuery q(c);
                q.prepare(s("UPDATE T_DRV SET I = I - 1 WHERE K = 1"));
                const bool ok = q.exec();
                if (ok)
                    QThread::usleep(300); // the row stays taken a moment, as a save with its triggers does
                if (!ok || !c.commit()) {
                    ++falhas;
                    QMutexLocker l(&trava);
                    erros << q.lastError().databaseText();
                    c.rollback();
                }
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(nome);
    };
    std::thread a(estacao, 100), c(estacao, 100);
    a.join();
    c.join();
    EXPECT_EQ(falhas.load(), 0) << erros.join(s("\n")).toStdString();
    EXPECT_EQ(le(s("I")).toInt(), 800);
}

} // namespace
