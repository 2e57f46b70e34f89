// The order the NF-e tests and the stations benchmark send NF-e from, made while service orders
// are saved beside it: whole, or nothing at all when a statement is refused halfway; never an
// order of kind "OS" numbered by its key, which would stand beside the service order that took
// that number from the generator.
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

namespace {

// The rows of the orders' tables, as counts.
QStringList contagens(TTesteBanco& b)
{
    return {b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS")).toString(),
            b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS'")).toString(),
            b.Valor(s("SELECT COUNT(*) FROM TAB_PEC_OS")).toString()};
}

TEST(OrdemSoNFe, FeitaInteiraSemNumeroDeOrdem)
{
    TTesteBanco b;
    FixturaNFe::BaseOrdem(*b.dm);
    const int cod = FixturaNFe::OrdemSoNFe(*b.dm, FixturaNFe::kClienteOrdem);
    ASSERT_GT(cod, 0);
    const QVariantMap o = b.Linha(s("SELECT CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_VAL_TOT, "
                                    "(SELECT COUNT(*) FROM TAB_PEC_OS P WHERE P.CM_COD_OS = O.CM_COD_OS) LINHAS "
                                    "FROM TAB_CAD_OS O WHERE CM_COD_OS = ?"),
                                  {cod});
    ASSERT_FALSE(o.isEmpty());
    EXPECT_EQ(o.value(s("CM_TIP")).toString().trimmed(), s("NF"));
    EXPECT_TRUE(o.value(s("CM_NUM_OS")).isNull());
    EXPECT_EQ(o.value(s("CM_COD_CLI")).toInt(), FixturaNFe::kClienteOrdem);
    EXPECT_EQ(o.value(s("CM_VAL_TOT")).toDouble(), 90.0);
    EXPECT_EQ(o.value(s("LINHAS")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS'")).toInt(), 0);
}

// A statement refused at each step after the header's insert (as a station killed there would
// leave it): nothing of the order stays, and the next one is made whole.
TEST(OrdemSoNFe, RecusadaNoMeioNadaFica)
{
    const struct {
        const char* passo;
        const char* gatilho;
    } casos[] = {
        {"the header's kind", "FOR TAB_CAD_OS BEFORE UPDATE AS BEGIN IF (NEW.CM_TIP = 'NF') THEN EXCEPTION E_TESTE_ORDEM_NFE; END"},
        {"the line", "FOR TAB_PEC_OS BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ORDEM_NFE; END"},
        {"the totals", "FOR TAB_CAD_OS BEFORE UPDATE AS BEGIN IF (NEW.CM_VAL_PCS > 0) THEN EXCEPTION E_TESTE_ORDEM_NFE; END"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.passo);
        TTesteBanco b;
        FixturaNFe::BaseOrdem(*b.dm);
        b.Sql(s("CREATE EXCEPTION E_TESTE_ORDEM_NFE 'recusado no meio'"));
        b.Sql(s("CREATE TRIGGER T_TESTE_ORDEM_NFE ") + QString::fromLatin1(c.gatilho));
        const QStringList antes = contagens(b);
        EXPECT_THROW(FixturaNFe::OrdemSoNFe(*b.dm, FixturaNFe::kClienteOrdem), TErroBanco);
        EXPECT_EQ(contagens(b), antes);
        b.Sql(s("DROP TRIGGER T_TESTE_ORDEM_NFE"));
        const int cod = FixturaNFe::OrdemSoNFe(*b.dm, FixturaNFe::kClienteOrdem);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {cod}).toInt(), 1);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS'")).toInt(), 0);
    }
}

} // namespace
