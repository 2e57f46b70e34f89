#include "support/FixturaHistCli.h"

#include "support/Ambiente.h"

namespace FixturaHistCli {

int Cliente(TDMPrincipal& dm, int iCodCli, const QString& sNome)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_PES_SOA, CM_CNPJ_CLI, CM_ATI_VO) "
                                  "VALUES (?, ?, 'HISTORICO', 'J', '45.678.901/0001-75', 'True')"),
               {iCodCli, sNome});
    return iCodCli;
}

void Ordem(TDMPrincipal& dm, int iCodOS, int iNumero, const QString& sStatus, const QDate& dEnt, const QDate& dSai, double dTotal,
           int iCodCli, int iCodRepre, const QString& sTipo)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_DAT_ENT, "
                                  "CM_DAT_SAI, CM_VAL_TOT, CM_VEC, CM_PLC_VEC, CM_COD_USR_CLI, CM_COD_FUN) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'GOL 1.0', 'ABC1D23', ?, -1)"),
               {iCodOS, sTipo, iNumero, sStatus, iCodCli, dEnt, dSai, dTotal, iCodRepre});
}

void Venda(TDMPrincipal& dm, int iCodVnd, int iNumero, const QString& sStatus, const QDateTime& dData, double dTotal, int iCodCli,
           int iCodRepre, const QString& sTipo)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, CM_DAT_VND, "
                                  "CM_VAL_TOT, CM_COD_USR_CLI) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {iCodVnd, iNumero, iCodCli, sTipo, sStatus, dData, dTotal, iCodRepre});
}

void Peca(TDMPrincipal& dm, int iCodPos, int iCodOS)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, "
                                  "CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) "
                                  "VALUES (?, ?, 'OC', -1, 'P1', 'PECA', 'UN', 1, 10, 10, 10, -1)"),
               {iCodPos, iCodOS});
}

void Servico(TDMPrincipal& dm, int iCodSos, int iCodOS)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, "
                                  "CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_TER_CRO) "
                                  "VALUES (?, ?, 'OC', -1, 'S1', 'SERVICO', 1, 20, 20, 20, -1, 'N')"),
               {iCodSos, iCodOS});
}

void Item(TDMPrincipal& dm, int iCodIte, int iCodVnd)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, "
                                  "CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_DES, CM_VAL_TOT) "
                                  "VALUES (?, ?, -1, 'I1', 'ITEM', 'UN', 1, 5, 0, 5)"),
               {iCodIte, iCodVnd});
}

void Vinculo(TDMPrincipal& dm, int iCodCtr, int iCodDanfe, int iCodOS, int iCodVnd)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, "
                                  "CM_COD_NF) VALUES (?, ?, ?, ?, -1, -1)"),
               {iCodCtr, iCodDanfe, iCodOS, iCodVnd});
}

void Representante(TDMPrincipal& dm, int iCodRep, int iCodCli, const QString& sNome)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_INA_TVO) VALUES (?, ?, ?, 'N')"),
               {iCodRep, iCodCli, sNome});
}

} // namespace FixturaHistCli
