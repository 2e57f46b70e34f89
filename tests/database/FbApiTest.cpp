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
