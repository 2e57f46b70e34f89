-- The pieces of the customers registered before the table existed, grouped by piece.
DELETE FROM TAB_CLI_TRI;
INSERT INTO TAB_CLI_TRI (CM_TRI, CM_COD_CLI) SELECT DISTINCT CM_TRI, CM_COD_CLI FROM CLI_TRIGRAMAS_TODOS;
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (279, 'TAB_CLI_TRI', 'Partes dos nomes dos clientes', 'S');
