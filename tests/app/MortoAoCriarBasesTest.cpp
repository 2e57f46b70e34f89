// The program killed outright (SIGKILL: nothing of it runs after) while the first start makes the
// installation's databases: they are left without forced writes, as they were made for their
// first scripts; the next start switches them on as it opens them, runs the scripts and logs in.
#include "database/FbApi.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

std::vector<bool> escritasMortoAoCriar(const TTesteInstalacao& inst)
{
    std::vector<bool> r;
    for (const char* arquivo : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"})
        r.push_back(fb::Propriedades(inst.Caminho(QString::fromLatin1(arquivo)), {}).escritasForcadas);
    return r;
}

} // namespace

TEST(MortoAoCriarBases, TheNextStartSwitchesForcedWritesOnAndFinishesTheDatabases)
{
    TTesteInstalacao inst;
    {
        TQuelloxRodando quellox(inst.Pasta(), {QStringLiteral("logabertura")});
        // The databases made, their scripts not begun. (A kill inside the commit of a script's
        // DDL can leave the engine an orphan that the script's next run is refused on, forced
        // writes or not; that is not what this test is about.)
        ASSERT_TRUE(quellox.AguardaPasso(QStringLiteral("LOGIN - CONECTA BD [OK]"))) << quellox.Saida().toStdString();
        quellox.Envia(SIGKILL);
        EXPECT_EQ(quellox.Fim(10000), -1);
    }
    ASSERT_EQ(escritasMortoAoCriar(inst), (std::vector<bool>{false, false, false}));

    QString saida;
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 60000, &saida), 0) << saida.toStdString();
    const QStringList passos = PassosDoLog(inst.Pasta());
    EXPECT_TRUE(passos.contains(QStringLiteral("ESCRITAS FORCADAS LIGADAS"))) << passos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN [TRUE]"))) << passos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(escritasMortoAoCriar(inst), (std::vector<bool>{true, true, true}));
}
