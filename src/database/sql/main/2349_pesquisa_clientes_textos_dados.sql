-- The customers registered before the table existed.
INSERT INTO TAB_CLI_PESQ (CM_COD_CLI, CM_TXT_CLI, CM_END_MAI, CM_END_CLI, CM_NUM_END, CM_TXT_TEL)
  SELECT CM_COD_CLI,
         UPPER(COALESCE(CM_RAZ_SOC, '') || ASCII_CHAR(1) || COALESCE(CM_FAN_TAS, '') || ASCII_CHAR(1)
               || COALESCE(CM_CNPJ_CLI, '') || ASCII_CHAR(1) || COALESCE(CM_CEP_CLI, '')),
         UPPER(CM_END_CLI), CM_END_CLI, CM_NUM_END,
         COALESCE(CM_TEL1_CLI, '') || ASCII_CHAR(1) || COALESCE(CM_TEL2_CLI, '') || ASCII_CHAR(1)
         || COALESCE(CM_TC1_CLI, '') || ASCII_CHAR(1) || COALESCE(CM_TC2_CLI, '') || ASCII_CHAR(1)
         || COALESCE(CM_TCM_CLI, '') || ASCII_CHAR(1) || COALESCE(CM_FAX_CLI, '') || ASCII_CHAR(1)
         || COALESCE(CM_RAD_CLI, '')
  FROM TAB_CAD_CLI;
-- Kept by the database from the customers: not a record of the shop that the backup comparison lists.
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2348, 'TAB_CLI_PESQ', 'Textos de pesquisa dos clientes', 'N');
