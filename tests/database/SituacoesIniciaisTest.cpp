// The situations a new database starts with, usable on every kind of document, and the script
// bringing them to a database that already has labels of its own: it keeps them, doubles no
// name, takes no key another row has and adds nothing when run again.
#include "database/SchemaRunner.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr int kScriptSituacoesIniciais = 1205;

// "key|name|flags" of every situation, by key.
QStringList linhasSituacoesIniciais(TTesteBanco& b)
{
    QStringList r;
    QSqlQuery q(b.dm->DBAUTO());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(s("SELECT CM_COD_SITUACAO, CM_SITUACAO, CM_VND || CM_ORC_VND || CM_OS || CM_ORC_SV "
                         "FROM TAB_SITUACAO ORDER BY CM_COD_SITUACAO")));
    while (q.next())
        r << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
    return r;
}

void rodaDeNovoSituacoesIniciais(TTesteBanco& b)
{
    b.Sql(s("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = ?"), {kScriptSituacoesIniciais});
    ASSERT_TRUE(b.dm->ExecutaScriptsPendentes()) << b.msg.Textos().join(s("\n")).toStdString();
}

} // namespace

TEST(SituacoesIniciais, ANewDatabaseHasTheThreeForEveryKindAndARunAgainAddsNone)
{
    TTesteBanco b;
    const QStringList esperadas{s("1|AGUARDANDO APROVAÇÃO|SSSS"), s("2|EM EXECUÇÃO|SSSS"), s("3|CONCLUÍDO|SSSS")};
    EXPECT_EQ(linhasSituacoesIniciais(b), esperadas);
    // The first label a user adds takes the next key.
    EXPECT_EQ(b.dm->Incrementa(s("TAB_SITUACAO"), s("CM_COD_SITUACAO")), 4);

    rodaDeNovoSituacoesIniciais(b);
    EXPECT_EQ(linhasSituacoesIniciais(b), esperadas);
}

// A shop that named one of them itself, in its own spelling, keeps it; the two missing ones take
// keys past every key stored, even with the generator left behind the table.
TEST(SituacoesIniciais, AnExistingDatabaseKeepsItsLabelsAndTakesNoKeyInUse)
{
    TTesteBanco b;
    b.Sql(s("DELETE FROM TAB_SITUACAO"));
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV) "
            "VALUES (1, ' em execução', 'N', 'S', 'N', 'N')"));
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV) "
            "VALUES (2, 'AGUARDANDO PEÇA', 'S', 'N', 'N', 'N')"));
    const QString gerador = b.Valor(s("SELECT TRIM(CM_NOM_GER) FROM TAB_GER_CHV WHERE CM_NOM_TAB = 'TAB_SITUACAO'")).toString();
    ASSERT_FALSE(gerador.isEmpty());
    b.Sql(s("ALTER SEQUENCE %1 RESTART WITH 0").arg(gerador));

    rodaDeNovoSituacoesIniciais(b);
    const QStringList linhas = linhasSituacoesIniciais(b);
    ASSERT_EQ(linhas.size(), 4) << linhas.join(s("; ")).toStdString();
    EXPECT_EQ(linhas.mid(0, 2), (QStringList{s("1| em execução|NNSN"), s("2|AGUARDANDO PEÇA|SNNN")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_SITUACAO WHERE CM_COD_SITUACAO > 2 AND CM_VND || CM_ORC_VND || CM_OS || CM_ORC_SV = 'SSSS' "
                        "AND CM_SITUACAO IN ('AGUARDANDO APROVAÇÃO', 'CONCLUÍDO')"))
                  .toInt(),
              2);
    // The generator stands past them: the next label takes no key in use.
    EXPECT_GT(b.dm->Incrementa(s("TAB_SITUACAO"), s("CM_COD_SITUACAO")), b.Valor(s("SELECT MAX(CM_COD_SITUACAO) FROM TAB_SITUACAO")).toInt());

    rodaDeNovoSituacoesIniciais(b);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_SITUACAO")).toInt(), 4);
}
