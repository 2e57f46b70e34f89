-- The suffixes of the products registered before the table existed.
DELETE FROM TAB_PROD_SUF;
INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) SELECT DISTINCT CM_SUF, CM_COD_EST FROM PROD_SUFIXOS_TODOS;
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (370, 'TAB_PROD_SUF', 'Partes das descrições e códigos dos produtos', 'S');
