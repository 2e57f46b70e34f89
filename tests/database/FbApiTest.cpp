// Creating database files: the folder and the password reach the engine as they are.
#include "database/FbApi.h"
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A QtSql connection of the test's own to the database, apart from the engine calls tested.
class TConexaoFbApi {
public:
    TConexaoFbApi(const QString& nome, const QString& senha)
        : m_id(QStringLiteral("fbapi-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_id);
        db.setDatabaseName(nome);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(senha);
        ok = db.open();
        if (!ok)
            erro = db.lastError().text();
    }
    ~TConexaoFbApi()
    {
        QSqlDatabase::database(m_id, false).close();
        QSqlDatabase::removeDatabase(m_id);
    }
    // The first column of a one-row query; -1 (and the reason in erro) when it fails.
    int Valor(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_id, false));
        if (q.exec(sql) && q.next())
            return q.value(0).toInt();
        erro = q.lastError().text();
        return -1;
    }
    bool ok = false;
    QString erro;

private:
    QString m_id;
};

// Opens the database with QtSql and reads its page size; -1 when it does not open.
int tamanhoDaPaginaFbApi(const QString& nome, const QString& senha, QString& erro)
{
    TConexaoFbApi c(nome, senha);
    const int tamanho = c.ok ? c.Valor(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")) : -1;
    erro = c.erro;
    return tamanho;
}

} // namespace

// A "%1" in a value once took the place of a later argument of the statement, and a quote ends
// an SQL string unless doubled: both in the folder and in the password, embedded and through a
// server whose SYSDBA password holds them.
TEST(CriaBanco, PercentSignsAndQuotesInTheFolderAndThePassword)
{
    const QString senha = QStringLiteral("s%1'n%2''x");
    TServidorFirebird srv(senha);
    QTemporaryDir raiz;
    const struct {
        const char* caso;
        bool servidor;
        const char* pasta;
    } casos[] = {
        {"embedded", false, "dados %1 d'Oficina"},
        {"through the server", true, "dados %1 d'Oficina %2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString pasta = raiz.filePath(QString::fromUtf8(c.pasta));
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString arquivo = pasta + QStringLiteral("/ZAVOR.CDB");
        const QString nome = c.servidor ? srv.Nome(arquivo) : arquivo;
        EXPECT_NO_THROW(fb::CriaBanco(nome, {QStringLiteral("SYSDBA"), senha}, 8192));
        EXPECT_TRUE(QFileInfo::exists(arquivo));
        QString erro;
        EXPECT_EQ(tamanhoDaPaginaFbApi(nome, senha, erro), 8192) << erro.toStdString();
    }
}

// The header's settings, embedded and through a server: a new file has the program's page size
// and forced writes; writes and page buffers change while another attachment of the database
// stays open (the program's own connection during its first scripts), and read back as set.
TEST(PropriedadesBanco, ForcedWritesAndPageBuffersChangeWhileTheDatabaseIsOpen)
{
    const QString senha = QStringLiteral("fbapi-prop");
    TServidorFirebird srv(senha);
    const fb::Credenciais cred{QStringLiteral("SYSDBA"), senha};
    QTemporaryDir raiz;
    for (const bool servidor : {false, true}) {
        SCOPED_TRACE(servidor ? "through the server" : "embedded");
        const QString arquivo = raiz.filePath(servidor ? QStringLiteral("S.CDB") : QStringLiteral("E.CDB"));
        const QString nome = servidor ? srv.Nome(arquivo) : arquivo;
        ASSERT_NO_THROW(fb::CriaBanco(nome, cred));
        fb::TPropriedadesBanco p = fb::Propriedades(nome, cred);
        EXPECT_EQ(p.tamanhoPagina, fb::kTamanhoPagina);
        EXPECT_TRUE(p.escritasForcadas);
        EXPECT_EQ(p.paginasCache, 0);

        {
            TConexaoFbApi aberta(nome, senha);
            ASSERT_TRUE(aberta.ok) << aberta.erro.toStdString();
            ASSERT_NO_THROW(fb::DefineEscritasForcadas(nome, cred, false));
            EXPECT_FALSE(fb::Propriedades(nome, cred).escritasForcadas);
            ASSERT_NO_THROW(fb::DefinePaginasCache(nome, cred, 5000));
            ASSERT_NO_THROW(fb::DefineEscritasForcadas(nome, cred, true));
            EXPECT_TRUE(fb::Propriedades(nome, cred).escritasForcadas);
        }
        p = fb::Propriedades(nome, cred);
        EXPECT_TRUE(p.escritasForcadas);
        EXPECT_EQ(p.paginasCache, 5000);
        // The engine's next opening of the file takes the header's cache.
        TConexaoFbApi depois(nome, senha);
        ASSERT_TRUE(depois.ok) << depois.erro.toStdString();
        EXPECT_EQ(depois.Valor(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")), 5000) << depois.erro.toStdString();
    }
    EXPECT_THROW(fb::Propriedades(raiz.filePath(QStringLiteral("NAO.CDB")), cred), std::runtime_error);
}

// A file made with its header's settings has them from its making, embedded and through a server:
// forced writes off and the page buffers asked, or the engine's defaults; dialect 3 and the
// default character set as a CREATE DATABASE of the program's would give.
TEST(CriaBanco, TheHeaderHoldsTheWritesAndTheCacheItWasMadeWith)
{
    const QString senha = QStringLiteral("fbapi-criacao");
    TServidorFirebird srv(senha);
    const fb::Credenciais cred{QStringLiteral("SYSDBA"), senha};
    QTemporaryDir raiz;
    const struct {
        const char* caso;
        fb::TCriacao criacao;
    } casos[] = {
        {"defaults", {}},
        {"without forced writes", {false, 0}},
        {"without forced writes, with a cache", {false, 7000}},
        {"with forced writes and a cache", {true, 3000}},
    };
    int n = 0;
    for (const bool servidor : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << (servidor ? "through the server, " : "embedded, ") << c.caso);
            const QString arquivo = raiz.filePath(QStringLiteral("C%1.CDB").arg(++n));
            const QString nome = servidor ? srv.Nome(arquivo) : arquivo;
            ASSERT_NO_THROW(fb::CriaBanco(nome, cred, fb::kTamanhoPagina, QStringLiteral("WIN1252"), c.criacao));
            const fb::TPropriedadesBanco p = fb::Propriedades(nome, cred);
            EXPECT_EQ(p.tamanhoPagina, fb::kTamanhoPagina);
            EXPECT_EQ(p.escritasForcadas, c.criacao.bEscritasForcadas);
            EXPECT_EQ(p.paginasCache, c.criacao.paginasCache);
            TConexaoFbApi db(nome, senha);
            ASSERT_TRUE(db.ok) << db.erro.toStdString();
            EXPECT_EQ(db.Valor(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")), 3) << db.erro.toStdString();
            EXPECT_EQ(db.Valor(QStringLiteral("SELECT IIF(TRIM(RDB$CHARACTER_SET_NAME) = 'WIN1252', 1, 0) FROM RDB$DATABASE")), 1)
                << db.erro.toStdString();
        }
    }
    // A file that is there already is never made again over it.
    EXPECT_THROW(fb::CriaBanco(raiz.filePath(QStringLiteral("C1.CDB")), cred), std::runtime_error);
}

// The backup service, embedded (the file written by the service itself) and through a server
// (the backup handed over piece by piece): a backup restores with the rows it had and replaces an
// older file only once whole; a database that does not open leaves the older file as it was and
// nothing under a temporary name.
TEST(BackupFbApi, ReplacesAnOlderFileOnlyWhenWholeEmbeddedAndThroughAServer)
{
    const QString senha = QStringLiteral("b4ckup-teste");
    TServidorFirebird srv(senha);
    for (const bool bServidor : {false, true}) {
        SCOPED_TRACE(bServidor ? "through the server" : "embedded");
        QTemporaryDir dir;
        const fb::Credenciais cred{QStringLiteral("SYSDBA"), senha};
        const QString servidor = bServidor ? srv.Servidor() : QString();
        const auto nome = [&](const QString& arquivo) { return bServidor ? servidor + QLatin1Char(':') + arquivo : arquivo; };
        const QString banco = dir.filePath(QStringLiteral("ORIGEM.CDB"));
        fb::CriaBanco(nome(banco), cred);
        {
            TConexaoFbApi c(nome(banco), senha);
            ASSERT_TRUE(c.ok) << c.erro.toStdString();
            c.Valor(QStringLiteral("CREATE TABLE TAB_T (N INTEGER)"));
            c.Valor(QStringLiteral("INSERT INTO TAB_T SELECT RDB$RELATION_ID FROM RDB$RELATIONS"));
        }
        const QString fbk = dir.filePath(QStringLiteral("COPIA.FBK"));
        QFile velho(fbk);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("o backup anterior");
        velho.close();
        EXPECT_THROW(fb::Backup(servidor, dir.filePath(QStringLiteral("NAOEXISTE.CDB")), fbk, cred), std::runtime_error);
        EXPECT_EQ(QFileInfo(fbk).size(), 17);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
        qint64 ultimo = 0;
        fb::Backup(servidor, banco, fbk, cred, [&](qint64 bytes) { ultimo = bytes; });
        EXPECT_GT(QFileInfo(fbk).size(), 17);
        EXPECT_GT(ultimo, 0);
        const QString volta = dir.filePath(QStringLiteral("VOLTA.CDB"));
        fb::Restaura(servidor, fbk, volta, cred, fb::kTamanhoPagina, 3000);
        TConexaoFbApi origem(nome(banco), senha), restaurado(nome(volta), senha);
        ASSERT_TRUE(restaurado.ok) << restaurado.erro.toStdString();
        EXPECT_GT(restaurado.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_T")), 0);
        EXPECT_EQ(restaurado.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_T")), origem.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_T")));
    }
}
