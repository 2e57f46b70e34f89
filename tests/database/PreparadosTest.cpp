// The statements of a bulk job: keys of a table's generator taken one by one or reserved at once.
#include "database/Preparados.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

TEST(Preparados, ReservedKeysAreTheNextOnesOfTheGeneratorHandedOutInOrder)
{
    TTesteBanco b;
    b.Sql(s("CREATE GENERATOR GER_TESTE_PREPARADOS"));
    b.Sql(s("SET GENERATOR GER_TESTE_PREPARADOS TO 100"));
    b.Sql(s("INSERT INTO TAB_GER_CHV (CM_NOM_TAB, CM_NOM_CMP, CM_NOM_GER) VALUES ('TAB_TESTE', 'CM_COD', 'GER_TESTE_PREPARADOS')"));
    const auto gerador = [&] { return b.Valor(s("SELECT GEN_ID(GER_TESTE_PREPARADOS, 0) FROM RDB$DATABASE")).toInt(); };

    TPreparados p(b.dm->DBAUTO());
    EXPECT_EQ(p.Chave(s("TAB_TESTE"), s("CM_COD")), 101);
    p.Reserva(s("tab_teste"), s("cm_cod"), 3);
    EXPECT_EQ(gerador(), 104); // one step for the three
    // Another station's key is past the block; a second reservation waits for the block's end.
    EXPECT_EQ(b.Valor(s("SELECT GEN_ID(GER_TESTE_PREPARADOS, 1) FROM RDB$DATABASE")).toInt(), 105);
    p.Reserva(s("TAB_TESTE"), s("CM_COD"), 10);
    EXPECT_EQ(gerador(), 105);
    EXPECT_EQ(p.Chave(s("TAB_TESTE"), s("CM_COD")), 102);
    EXPECT_EQ(p.ChaveDoGerador(s("GER_TESTE_PREPARADOS")), 103);
    EXPECT_EQ(p.Chave(s("TAB_TESTE"), s("CM_COD")), 104);
    EXPECT_EQ(p.Chave(s("TAB_TESTE"), s("CM_COD")), 106); // the block spent: one at a time again
    // A table no generator serves has no keys to reserve.
    p.Reserva(s("TAB_SEM_GERADOR"), s("CM_COD"), 5);
    EXPECT_EQ(p.Chave(s("TAB_SEM_GERADOR"), s("CM_COD")), 0);
}
