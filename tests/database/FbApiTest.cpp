// Creating database files: the folder and the password reach the engine as they are.
#include "database/FbApi.h"
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opens the database with QtSql and reads its page size; -1 when it does not open.
int tamanhoDaPaginaFbApi(const QString& nome, const QString& senha, QString& erro)
{
    const QString id = QStringLiteral("fbapi-") + QUuid::createUuid().toString(QUuid::Id128);
    int tamanho = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), id);
        db.setDatabaseName(nome);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(senha);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")) && q.next())
                tamanho = q.value(0).toInt();
            else
                erro = q.lastError().text();
        } else {
            erro = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(id);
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

        const QString id = QStringLiteral("fbapi-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), id);
            db.setDatabaseName(nome);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setPassword(senha);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            ASSERT_NO_THROW(fb::DefineEscritasForcadas(nome, cred, false));
            EXPECT_FALSE(fb::Propriedades(nome, cred).escritasForcadas);
            ASSERT_NO_THROW(fb::DefinePaginasCache(nome, cred, 5000));
            ASSERT_NO_THROW(fb::DefineEscritasForcadas(nome, cred, true));
            EXPECT_TRUE(fb::Propriedades(nome, cred).escritasForcadas);
            db.close();
        }
        QSqlDatabase::removeDatabase(id);
        p = fb::Propriedades(nome, cred);
        EXPECT_TRUE(p.escritasForcadas);
        EXPECT_EQ(p.paginasCache, 5000);
        // The engine's next opening of the file takes the header's cache.
        const QString id2 = QStringLiteral("fbapi-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), id2);
            db.setDatabaseName(nome);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setPassword(senha);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")) && q.next());
            EXPECT_EQ(q.value(0).toInt(), 5000);
        }
        QSqlDatabase::removeDatabase(id2);
    }
    EXPECT_THROW(fb::Propriedades(raiz.filePath(QStringLiteral("NAO.CDB")), cred), std::runtime_error);
}
