#pragma once
// The invoice a cash-desk benchmark's run issues its fiscal receipt of: a service order of the
// tests' model product (FixturaNFe's), its parts 11, 12, ... a unit each, settled, in a concluded
// invoice of its customer paid in cash. Needs the test support of tests/support.
#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"

#include "context/DMPrincipal.h"

// The invoice's key; the order's key is 5000 + the run.
inline int FaturaDeOrdemPaga(TDMPrincipal& dm, int iRodada, int iPecas)
{
    const int iCodOS = 5000 + iRodada;
    FixturaNFe::Ordem(dm, iCodOS);
    for (int i = 1; i <= iPecas; ++i)
        FixturaNFe::PecaOrdem(dm, iCodOS * 100 + i, iCodOS, FixturaNFe::kProdutoCest, QStringLiteral("P%1").arg(i),
                              QStringLiteral("UN"), 1, 10 + i, 10 + i);
    FixturaNFe::FechaOrdem(dm, iCodOS, 0);
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = ?"), {iCodOS});
    const int iFat = dm.Incrementa(QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA"));
    const double total = LinhaBanco(dm, QStringLiteral("SELECT CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS})
                             .value(QStringLiteral("CM_VAL_TOT"))
                             .toDouble();
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, "
                                  "CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) "
                                  "VALUES (?, ?, ?, -1, CURRENT_DATE, 'EM', 'NORMAL', ?, 0, 0, ?, 'N')"),
               {iFat, iFat, FixturaNFe::kClienteOrdem, total, total});
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, "
                                  "CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, 'OS', ?, -1, -1, ?, 'N')"),
               {dm.Incrementa(QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA")), iFat, iCodOS, total});
    FixturaFaturaNFCe::Pagamento(dm, dm.Generator(QStringLiteral("GEN_COD_PGT")), iFat, QStringLiteral("DIN"), total);
    return iFat;
}
