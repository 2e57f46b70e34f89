// The program killed outright (SIGKILL: nothing of it runs after) while the first start makes the
// installation's databases: they are left without forced writes, as they run their first
// scripts; the next start switches them on as it opens them, runs the scripts left and logs in.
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
        // The step before the schema scripts of the new databases.
        ASSERT_TRUE(quellox.AguardaPasso(QStringLiteral("LOGIN - TM1"))) << quellox.Saida().toStdString();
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
