// Embedded mode: which database files exist decides what the start makes, moves or keeps.
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Each database file is told apart by the trade name in its company row.
void marca(const QString& arquivo, const QString& texto)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("marca"));
        db.setDatabaseName(arquivo);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = :T"));
        q.bindValue(QStringLiteral(":T"), texto);
        ASSERT_TRUE(q.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("marca"));
}

QString marcaConectada(TDMPrincipal& dm)
{
    dm.AbreAut();
    return dm.QryAut.Texto(QStringLiteral("CM_FAN_TAS"));
}

// A copy of the model database, marked, at a path inside the installation.
void poeBase(const TTesteInstalacao& inst, const QString& relativo, const QString& texto)
{
    QDir().mkpath(QFileInfo(inst.Caminho(relativo)).absolutePath());
    ASSERT_TRUE(QFile::copy(BaseModelo(QStringLiteral("ZAVOR.CDB")), inst.Caminho(relativo)));
    QFile(inst.Caminho(relativo)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    marca(inst.Caminho(relativo), texto);
}

} // namespace

struct CasoModoEmbutido {
    const char* nome;
    QStringList antes;                  // marked databases present before the start ("ZAVOR.CDB", "DB/ZAVOR.CDB", ...)
    QString conectada;                  // mark of the database connected ("" = a new one)
    QMap<QString, QString> depois;      // files expected afterwards, with their marks
    QStringList ausentes;               // files that must be gone
};

class ModoEmbutido : public ::testing::TestWithParam<CasoModoEmbutido> {};

TEST_P(ModoEmbutido, MovesFilesWithoutLosingAny)
{
    const CasoModoEmbutido& c = GetParam();
    TTesteInstalacao inst;
    for (const QString& f : c.antes)
        poeBase(inst, f, f);
    inst.Escreve(QStringLiteral("zvnetwork.net"), "[NETCFG]\nKRIPTO=N\nADDDB=x\n");
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dm.bEmbarcado);
    EXPECT_TRUE(msg.ditas.isEmpty());
    EXPECT_FALSE(inst.Existe(QStringLiteral("zvnetwork.net")));
    for (const char* n : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"})
        EXPECT_TRUE(inst.Existe(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(dm.DBLOG().isOpen());
    EXPECT_TRUE(dm.DBFOTO().isOpen());
    if (c.conectada.isEmpty()) {
        ASSERT_TRUE(dm.ExecutaScriptsPendentes());
        EXPECT_EQ(marcaConectada(dm), QStringLiteral("FANTASIA"));
    } else {
        EXPECT_EQ(marcaConectada(dm), c.conectada);
    }
    dm.CloseBD();
    dm.DBLOG().close();
    dm.DBFOTO().close();
    for (auto it = c.depois.cbegin(); it != c.depois.cend(); ++it) {
        ASSERT_TRUE(inst.Existe(it.key())) << it.key().toStdString();
        TMensagensRoteiro m2;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("le"));
        {
            db.setDatabaseName(inst.Caminho(it.key()));
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT CM_FAN_TAS FROM TAB_CAD_AUT")) && q.next());
            EXPECT_EQ(q.value(0).toString(), it.value()) << it.key().toStdString();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("le"));
    }
    for (const QString& f : c.ausentes)
        EXPECT_FALSE(inst.Existe(f)) << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ModoEmbutido,
    ::testing::Values(
        CasoModoEmbutido{"nada", {}, {}, {}, {QStringLiteral("RZAVOR.OLD")}},
        CasoModoEmbutido{"so_local", {QStringLiteral("ZAVOR.CDB")}, QStringLiteral("ZAVOR.CDB"),
                 {{QStringLiteral("ZAVOR.CDB"), QStringLiteral("ZAVOR.CDB")}}, {QStringLiteral("RZAVOR.OLD")}},
        // A server install loses its marker: the server database comes beside the executable.
        CasoModoEmbutido{"era_servidor", {QStringLiteral("DB/ZAVOR.CDB")}, QStringLiteral("DB/ZAVOR.CDB"),
                 {{QStringLiteral("ZAVOR.CDB"), QStringLiteral("DB/ZAVOR.CDB")}, {QStringLiteral("DB/RZAVOR.OLD"), QStringLiteral("DB/ZAVOR.CDB")}},
                 {QStringLiteral("DB/ZAVOR.CDB")}},
        CasoModoEmbutido{"servidor_e_local", {QStringLiteral("ZAVOR.CDB"), QStringLiteral("DB/ZAVOR.CDB")}, QStringLiteral("DB/ZAVOR.CDB"),
                 {{QStringLiteral("ZAVOR.CDB"), QStringLiteral("DB/ZAVOR.CDB")}, {QStringLiteral("RZAVOR.OLD"), QStringLiteral("ZAVOR.CDB")},
                  {QStringLiteral("DB/RZAVOR.OLD"), QStringLiteral("DB/ZAVOR.CDB")}},
                 {QStringLiteral("DB/ZAVOR.CDB")}},
        // Databases set aside earlier are kept under a numbered name, never deleted.
        CasoModoEmbutido{"antigos_guardados",
                 {QStringLiteral("ZAVOR.CDB"), QStringLiteral("DB/ZAVOR.CDB"), QStringLiteral("RZAVOR.OLD"), QStringLiteral("DB/RZAVOR.OLD")},
                 QStringLiteral("DB/ZAVOR.CDB"),
                 {{QStringLiteral("ZAVOR.CDB"), QStringLiteral("DB/ZAVOR.CDB")}, {QStringLiteral("RZAVOR.OLD"), QStringLiteral("ZAVOR.CDB")},
                  {QStringLiteral("RZAVOR-2.OLD"), QStringLiteral("RZAVOR.OLD")}, {QStringLiteral("DB/RZAVOR.OLD"), QStringLiteral("DB/ZAVOR.CDB")},
                  {QStringLiteral("DB/RZAVOR-2.OLD"), QStringLiteral("DB/RZAVOR.OLD")}},
                 {QStringLiteral("DB/ZAVOR.CDB")}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ModoEmbutidoConexao, OpensTheInstallationsFileWhateverTheWorkingFolder)
{
    TTesteInstalacao inst;
    TTesteInstalacao outra;
    poeBase(inst, QStringLiteral("ZAVOR.CDB"), QStringLiteral("CERTA"));
    poeBase(outra, QStringLiteral("ZAVOR.CDB"), QStringLiteral("ERRADA"));
    qputenv("ZAVOR_DIR", inst.Pasta().toLocal8Bit());
    const QString antes = QDir::currentPath();
    QDir::setCurrent(outra.Pasta());
    TMensagensRoteiro msg;
    {
        TDMPrincipal dm(msg);
        dm.AtualizaDatabase();
        QDir::setCurrent(antes);
        ASSERT_FALSE(dm.bProblemas);
        EXPECT_TRUE(QFileInfo(dm.sBaseDeDados).isAbsolute());
        EXPECT_TRUE(QFileInfo(dm.sCaminhoBaseLOG).isAbsolute());
        EXPECT_EQ(marcaConectada(dm), QStringLiteral("CERTA"));
    }
    EXPECT_FALSE(QFileInfo::exists(outra.Caminho(QStringLiteral("LOG.CDB"))));
}

TEST(ModoEmbutidoConexao, DamagedDatabaseStopsTheStartWithTheEngineMessage)
{
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("ZAVOR.CDB"), QByteArray(8192, 'x'));
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    EXPECT_TRUE(dm.bProblemas);
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_TRUE(msg.ditas[0].texto.startsWith(QStringLiteral("Não foi possível comunicar-se com a base de dados do sistema")));
    // Nothing was made over the damaged file, and the log and photo databases were not touched.
    EXPECT_EQ(QFileInfo(inst.Caminho(QStringLiteral("ZAVOR.CDB"))).size(), 8192);
    EXPECT_FALSE(dm.DBLOG().isOpen());
}
