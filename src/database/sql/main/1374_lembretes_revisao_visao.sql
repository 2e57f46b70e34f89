-- LMBREV: every revision reminder of the order lines, products first and services second. A
-- reminder is a line with positive days whose order has an exit date and is not marked as not
-- approved. The reminder list and the login count read the open ones ("N") up to a date, which
-- the indexes on the flag and the reminder date serve in both branches.
CREATE INDEX IDX_PEC_OS_LMB ON TAB_PEC_OS (CM_LMB_ADO, CM_AVI_DAT);
CREATE INDEX IDX_SVC_OS_LMB ON TAB_SVC_OS (CM_LMB_ADO, CM_AVI_DAT);

CREATE OR ALTER VIEW LMBREV (DESCRICAO, CODIGO, DATSAI, DATLMB, DIAS, LMBADO, CODEST, CODPK, CODOS, NUMOS,
                             RAZSOC, VEICULO, PLACA, CODCLI, TIPO) AS
SELECT CAST(A.CM_DES_PEC AS VARCHAR(120)), CAST(A.CM_COD_PEC AS VARCHAR(50)), A.CM_SAI_OS, A.CM_AVI_DAT,
       A.CM_LMB_REV, A.CM_LMB_ADO, A.CM_COD_EST, A.CM_COD_POS, A.CM_COD_OS, B.CM_NUM_OS,
       B.CM_NOM_CLI, B.CM_VEC, B.CM_PLC_VEC, B.CM_COD_CLI, CAST('PC' AS CHAR(2))
FROM TAB_PEC_OS A JOIN TAB_CAD_OS B ON B.CM_COD_OS = A.CM_COD_OS
WHERE A.CM_LMB_REV > 0 AND COALESCE(B.CM_NAO_APR, 'nulo') <> 'true' AND B.CM_DAT_SAI IS NOT NULL
UNION ALL
SELECT CAST(A.CM_DES_SOS AS VARCHAR(120)), CAST(A.CM_COD_SVS AS VARCHAR(50)), A.CM_SAI_OS, A.CM_AVI_DAT,
       A.CM_LMB_REV, A.CM_LMB_ADO, A.CM_COD_SV, A.CM_COD_SOS, A.CM_COD_OS, B.CM_NUM_OS,
       B.CM_NOM_CLI, B.CM_VEC, B.CM_PLC_VEC, B.CM_COD_CLI, CAST('SV' AS CHAR(2))
FROM TAB_SVC_OS A JOIN TAB_CAD_OS B ON B.CM_COD_OS = A.CM_COD_OS
WHERE A.CM_LMB_REV > 0 AND COALESCE(B.CM_NAO_APR, 'nulo') <> 'true' AND B.CM_DAT_SAI IS NOT NULL;
