#include "support/FixturaNFeVenda.h"

#include "support/Ambiente.h"

namespace FixturaNFeVenda {

void Venda(TDMPrincipal& dm, int iCodVnd, int iCodCli, const QString& sStatus)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, "
                                  "CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) VALUES (?, ?, 'VENDA', ?, ?, 'CLIENTE', -1, '2026-12-20 10:00:00', 0, 0)"),
               {iCodVnd, iCodVnd, sStatus, iCodCli});
}

void ItemVenda(TDMPrincipal& dm, int iCodIte, int iCodVnd, int iCodEst, const QString& sCod, double dQtd, double dQtdCan, double dUni,
               double dDesconto)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
                                  "CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) "
                                  "VALUES (?, ?, ?, ?, ?, 'PC', ?, ?, ?, ?, ?, ?, 'OC', -1)"),
               {iCodIte, iCodVnd, iCodEst == 0 ? QVariant() : QVariant(iCodEst), sCod, QStringLiteral("ITEM ") + sCod, dQtd, dQtdCan, dUni,
                dQtd * dUni, dDesconto, dQtd * dUni - dDesconto});
}

void FechaVenda(TDMPrincipal& dm, int iCodVnd, double dDescontoGeral)
{
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_VND_BAL SET "
                                  "CM_VAL_DES = COALESCE((SELECT SUM(CM_VAL_DES) FROM TAB_ITE_VND WHERE CM_COD_VND = ?), 0) + ?, "
                                  "CM_VAL_TOT = COALESCE((SELECT SUM(CM_VAL_TOT - CM_VAL_DES) FROM TAB_ITE_VND WHERE CM_COD_VND = ?), 0) - ? "
                                  "WHERE CM_COD_VND = ?"),
               {iCodVnd, dDescontoGeral, iCodVnd, dDescontoGeral, iCodVnd});
}

} // namespace FixturaNFeVenda
