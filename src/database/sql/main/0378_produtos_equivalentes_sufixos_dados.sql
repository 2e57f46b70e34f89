-- The suffixes of the codes registered before the table existed, written in the key's order so
-- that the rows of one suffix share a few pages.
DELETE FROM TAB_PROD_EQV_SUF;
INSERT INTO TAB_PROD_EQV_SUF (CM_SUF, CM_COD_CTR_EQV)
  SELECT DISTINCT CM_SUF, CM_COD_CTR_EQV FROM PROD_EQV_SUFIXOS_TODOS ORDER BY CM_SUF, CM_COD_CTR_EQV;
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (377, 'TAB_PROD_EQV_SUF', 'Partes dos códigos equivalentes dos produtos', 'S');
