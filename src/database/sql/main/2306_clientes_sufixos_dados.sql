-- The suffixes of the customers registered before the table existed.
DELETE FROM TAB_CLI_SUF;
INSERT INTO TAB_CLI_SUF (CM_SUF, CM_COD_CLI) SELECT DISTINCT CM_SUF, CM_COD_CLI FROM CLI_SUFIXOS_TODOS;
-- The search's index, kept by the database from the customers: not a record of the shop that the
-- backup comparison lists.
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2305, 'TAB_CLI_SUF', 'Partes dos nomes, endereços e telefones dos clientes', 'N');
