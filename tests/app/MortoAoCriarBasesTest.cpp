// The program killed outright (SIGKILL: nothing of it runs after) once the first start has made
// the installation's databases: each was made whole, forced writes on, before it took its name;
// the next start opens them and logs in. A main database found without forced writes or with no
// script recorded (what an older first start could leave) gets them, or is made again.
#include "database/DriverFirebird.h"
#include "database/FbApi.h"
#include "support/Ambiente.h"
#include "core/Instalacao.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

// The forced-writes flag of each database read by the engine's header tool in a process of its
// own, so that a lock table a kill left held (see below) makes it time out instead of waiting
// here for ever. No value when it did not answer.
std::optional<std::vector<bool>> escritasPorOutroProcesso(const TTesteInstalacao& inst)
{
    std::vector<bool> r;
    for (const char* arquivo : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
        QProcess p;
        p.start(QStringLiteral("fbstat"), {QStringLiteral("-h"), inst.Caminho(QString::fromLatin1(arquivo))});
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return std::nullopt;
        }
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        const qsizetype i = saida.indexOf(QStringLiteral("Attributes"));
        if (i < 0)
            return std::nullopt;
        r.push_back(saida.mid(i, saida.indexOf(QLatin1Char('\n'), i) - i).contains(QStringLiteral("force write")));
    }
    return r;
}

std::vector<bool> escritasMortoAoCriar(const TTesteInstalacao& inst)
{
    std::vector<bool> r;
    for (const char* arquivo : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"})
        r.push_back(fb::Propriedades(inst.Caminho(QString::fromLatin1(arquivo)), {}).escritasForcadas);
    return r;
}

} // namespace

TEST(MortoAoCriarBases, TheNextStartFindsTheDatabasesWholeAndLogsIn)
{
    // A kill that lands inside the commit of a script's DDL can leave the engine an orphan index
    // that the script's next run is refused on ("cannot create index RDB$PRIMARYn"), forced writes
    // or not, or leave the engine's lock table of a database held, so that every later attach
    // waits for ever: faults of its own, not what this test is about. Such a run is made again in
    // a new installation, a few times at most; the killed installation is read only by processes
    // with a time limit until its restart has opened it.
    for (int tentativa = 1;; ++tentativa) {
        TTesteInstalacao inst;
        {
            // Without the model beside it: the databases are made here, for their scripts.
            TQuelloxRodando quellox(inst.Pasta(), {QStringLiteral("logabertura")}, QuelloxSemModelo());
            // The databases made, the login's run not begun or under way.
            ASSERT_TRUE(quellox.AguardaPasso(QStringLiteral("LOGIN - CONECTA BD [OK]"))) << quellox.Saida().toStdString();
            quellox.Envia(SIGKILL);
            EXPECT_EQ(quellox.Fim(10000), -1);
        }
        const std::optional<std::vector<bool>> antes = escritasPorOutroProcesso(inst);
        if (!antes && tentativa < 5) {
            std::fprintf(stderr, "the kill left the engine's lock table held; made again (%d)\n", tentativa);
            continue;
        }
        ASSERT_TRUE(antes.has_value());
        ASSERT_EQ(*antes, (std::vector<bool>{true, true, true}));

        QString saida;
        const int fim = RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 60000, &saida);
        const QString sOrfao = QStringLiteral("cannot create index RDB$PRIMARY");
        if (fim != 0 && tentativa < 5
            && (saida.contains(sOrfao) || PassosDoLog(inst.Pasta()).join(QLatin1Char('\n')).contains(sOrfao))) {
            std::fprintf(stderr, "the kill left the engine an orphan index; made again (%d)\n", tentativa);
            continue;
        }
        ASSERT_EQ(fim, 0) << saida.toStdString();
        const QStringList passos = PassosDoLog(inst.Pasta());
        EXPECT_FALSE(passos.join(QLatin1Char('\n')).contains(QStringLiteral("REFEITO"))) << passos.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN [TRUE]"))) << passos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(escritasMortoAoCriar(inst), (std::vector<bool>{true, true, true}));
        return;
    }
}

// Runs statements on a database file through a connection of its own; false at the first refusal.
bool executaNoBanco(const QString& banco, const QStringList& comandos)
{
    const QString con = QStringLiteral("morto-ao-criar");
    bool ok = true;
    {
        fb::RegistraDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), con);
        db.setDatabaseName(banco);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(Instalacao::SenhaBD());
        ok = db.open();
        for (const QString& c : comandos) {
            QSqlQuery q(db);
            ok = ok && q.exec(c);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(con);
    return ok;
}

// The state a kill inside the first script's commit can leave: the database made without forced
// writes, the scripts table there with no script recorded, and part of the first script's tables
// committed. Its next run would be refused on what is already there, at every start. Nothing of
// the shop is in it yet: the next start makes the file again and finishes it.
TEST(MortoAoCriarBases, AMainDatabaseWithNoScriptRecordedIsMadeAgain)
{
    TTesteInstalacao inst;
    const QString banco = inst.Caminho(QStringLiteral("ZAVOR.CDB"));
    const fb::Credenciais cred{QStringLiteral("SYSDBA"), Instalacao::SenhaBD()};
    fb::CriaBanco(banco, cred);
    fb::DefineEscritasForcadas(banco, cred, false);
    ASSERT_TRUE(executaNoBanco(banco, {QStringLiteral("CREATE TABLE TAB_VER_SCRIPT (CM_NUM_SCR INTEGER NOT NULL PRIMARY KEY, "
                                                      "CM_NOM_SCR VARCHAR(100), CM_DAT_EXE TIMESTAMP)"),
                                       QStringLiteral("CREATE TABLE TAB_TABS_BD (CM_COD_TAB INTEGER NOT NULL PRIMARY KEY)")}));

    QString saida;
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 60000, &saida), 0) << saida.toStdString();
    const QStringList passos = PassosDoLog(inst.Pasta());
    EXPECT_TRUE(passos.contains(QStringLiteral("BANCO INACABADO REFEITO ZAVOR.CDB"))) << passos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN [TRUE]"))) << passos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(escritasMortoAoCriar(inst), (std::vector<bool>{true, true, true}));
}

// One whose scripts ran in part holds what they made: it keeps it, and its scripts go on.
TEST(MortoAoCriarBases, AMainDatabaseWithScriptsRecordedIsKept)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    const QString banco = inst.Caminho(QStringLiteral("ZAVOR.CDB"));
    ASSERT_TRUE(executaNoBanco(banco, {QStringLiteral("CREATE TABLE TAB_MARCA_TESTE (CM_COD INTEGER)")}));
    fb::DefineEscritasForcadas(banco, {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()}, false);

    QString saida;
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 60000, &saida), 0) << saida.toStdString();
    const QStringList passos = PassosDoLog(inst.Pasta());
    EXPECT_FALSE(passos.join(QLatin1Char('\n')).contains(QStringLiteral("REFEITO"))) << passos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(passos.contains(QStringLiteral("ESCRITAS FORCADAS LIGADAS")));
    EXPECT_TRUE(executaNoBanco(banco, {QStringLiteral("SELECT COUNT(*) FROM TAB_MARCA_TESTE")}));
}
