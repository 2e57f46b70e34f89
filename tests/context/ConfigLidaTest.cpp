// The settings and company rows as the main module keeps them between reads.
#include "support/Ambiente.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace {
QString cfg(const char* s) { return QString::fromUtf8(s); }
} // namespace

// A read the connection cannot answer keeps what the last read held; a read that answers with
// no row empties it.
TEST(ConfigLida, AFailedReadKeepsTheSettingsReadBefore)
{
    TTesteBanco b;
    TDMPrincipal& dm = *b.dm;
    b.Sql(cfg("UPDATE TAB_CON_FIG SET CM_MAIL_FROM = 'FAN'"));
    b.Sql(cfg("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'OFICINA DO TESTE LTDA'"));
    dm.AbreCfgGer();
    dm.AbreAut();
    ASSERT_EQ(dm.QryCfgGer.Texto(cfg("CM_MAIL_FROM")), cfg("FAN"));

    QSqlDatabase db = dm.DBAUTO();
    db.close();
    dm.AbreCfgGer();
    dm.AbreAut();
    EXPECT_EQ(dm.QryCfgGer.Texto(cfg("CM_MAIL_FROM")), cfg("FAN"));
    EXPECT_EQ(dm.QryAut.Texto(cfg("CM_RAZ_SOC")), cfg("OFICINA DO TESTE LTDA"));
    ASSERT_TRUE(db.open());

    b.Sql(cfg("DELETE FROM TAB_CAD_AUT"));
    dm.AbreAut();
    EXPECT_EQ(dm.QryAut.Texto(cfg("CM_RAZ_SOC")), QString());
}
