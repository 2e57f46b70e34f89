// The entry and return windows' product search: inactive products are left out, any code or the
// description matches, and more than one match is told apart from exactly one.
#include "core/Utf8.h"
#include "stock/BuscaProdEntrada.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

struct CasoBuscaProdEntrada {
    const char* termo;
    int iAchados;
    int iCodEst;
    double dValCmp;
};

class BuscaProdEntradaTeste : public ::testing::TestWithParam<CasoBuscaProdEntrada> {};

TEST_P(BuscaProdEntradaTeste, AchaOsAtivosPorQualquerCodigo)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_COD_BAR, CM_STA_TUS, CM_VAL_CMP) "
            "VALUES (1, 'FILTRO DE OLEO', 'F-1', '789001', 'AT', 12.5)"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_STA_TUS, CM_VAL_CMP) "
            "VALUES (2, 'FILTRO DE AR', 'F-2', NULL, 7)"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_STA_TUS, CM_VAL_CMP) "
            "VALUES (3, 'VELA ANTIGA', 'V-3', 'IN', 3)"));
    const CasoBuscaProdEntrada& c = GetParam();
    const TBuscaProdEntrada r = BuscaProdEntrada(b.dm->DBAUTO(), s(c.termo));
    EXPECT_EQ(r.iAchados, c.iAchados);
    EXPECT_EQ(r.iCodEst, c.iCodEst);
    EXPECT_DOUBLE_EQ(r.dValCmp, c.dValCmp);
}

INSTANTIATE_TEST_SUITE_P(Casos, BuscaProdEntradaTeste,
                         ::testing::Values(CasoBuscaProdEntrada{"789001", 1, 1, 12.5}, // bar code
                                           CasoBuscaProdEntrada{"F-2", 1, 2, 7},       // status left empty is active
                                           CasoBuscaProdEntrada{"FILTRO", 2, 0, 0},    // many: no product taken
                                           CasoBuscaProdEntrada{"VELA", 0, 0, 0},      // inactive
                                           CasoBuscaProdEntrada{"NADA", 0, 0, 0}));

} // namespace
