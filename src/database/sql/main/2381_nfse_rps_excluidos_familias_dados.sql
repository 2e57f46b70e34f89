-- The notes the engine's cities kept on deleting an RPS, in the one table of every family.
INSERT INTO TAB_RPS_NFSE_EXC (CM_TAB_RPS, CM_COD_RPS, CM_COD_OS, CM_SER_IE, CM_NUM_RPS, CM_SITU_RPS, CM_NUM_NFSE, CM_URL_NFSE,
                              CM_XML, CM_COD_USU, CM_DAT_EXC)
SELECT 'TAB_RPS_ZV', CM_COD_RPS_ZV, CM_COD_OS, CM_SER_IE, CM_NUM_RPS, CM_SITU_RPS, CM_NUM_NFSE, CM_URL_NFSE, CM_XML, CM_COD_USU,
       CM_DAT_EXC
FROM TAB_RPS_ZV_EXC;
