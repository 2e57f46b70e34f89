// The program run as a whole, asked to end by the operating system (SIGTERM, SIGINT, SIGHUP): waiting
// in its main window it runs its shutdown and exits with 0, and the next start opens the same
// database; a signal while a new database is made ends it with 0, never a crash, and the next
// start finishes the database.
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

std::string nomeDoSinal(int sinal)
{
    return strsignal(sinal);
}

} // namespace

TEST(FimPorSinal, TheProgramInItsMainWindowRunsItsShutdownAndTheNextStartOpensTheSameDatabase)
{
    for (int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(nomeDoSinal(sinal));
        TTesteInstalacao inst;
        inst.CopiaBasesModelo();
        {
            TQuelloxRodando quellox(inst.Pasta());
            ASSERT_TRUE(quellox.AguardaJanela()) << quellox.Saida().toStdString();
            quellox.Envia(sinal);
            EXPECT_EQ(quellox.Fim(10000), 0) << quellox.Saida().toStdString();
        }
        QString saida;
        ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 60000, &saida), 0) << saida.toStdString();
        const QStringList passos = PassosDoLog(inst.Pasta());
        EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN - CONECTA BD [OK]")));
        EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN [TRUE]")));
        // The database the second program opened holds what the first one's shutdown wrote.
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        dm.AtualizaDatabase();
        ASSERT_FALSE(dm.bProblemas);
        // Only the shutdown's steps store the main window's appearance.
        EXPECT_TRUE(dm.RecuperaStorage(QStringLiteral("frmPrincipal"), QStringLiteral("lblFantasia"), QStringLiteral("tjvlabel"),
                                       QStringLiteral("Font"))
                        .isValid());
    }
}

// The first start on an empty folder without the model makes the three databases (CREATE
// DATABASE, then every schema script), as does a scripts-only run. A signal in either part, repeated over the three
// signals and both kinds of run, ends the program with 0: the engine never takes the signal, so
// it is not shut down under the making and nothing of it runs after it was unloaded.
TEST(FimPorSinal, ASignalWhileANewDatabaseIsMadeEndsWithZeroAndTheNextStartFinishesIt)
{
    const char* momentos[] = {"LOGIN - CONECTA BD", "LOGIN - CONECTA BD [OK]", "LOGIN - TM1"};
    const int sinais[] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 9; ++i) {
        const QString momento = QString::fromLatin1(momentos[i % 3]);
        const int sinal = sinais[i / 3];
        const QString arg = i % 2 ? QStringLiteral("scriptsonly+logabertura") : QStringLiteral("logabertura");
        SCOPED_TRACE(nomeDoSinal(sinal) + " at " + momento.toStdString() + ", " + arg.toStdString());
        TTesteInstalacao inst;
        {
            // Without the model beside it: the databases are made by the scripts, the long part.
            TQuelloxRodando quellox(inst.Pasta(), {arg}, QuelloxSemModelo());
            ASSERT_TRUE(quellox.AguardaPasso(momento)) << quellox.Saida().toStdString();
            quellox.Envia(sinal);
            EXPECT_EQ(quellox.Fim(10000), 0) << quellox.Saida().toStdString();
        }
        QString saida;
        // The next start finishes the databases by the scripts: the limit only guards against a
        // hang, as a loaded machine takes well over a minute for them.
        ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 240000, &saida), 0) << saida.toStdString();
        EXPECT_TRUE(PassosDoLog(inst.Pasta()).contains(QStringLiteral("LOGIN [TRUE]"))) << saida.toStdString();
    }
}
