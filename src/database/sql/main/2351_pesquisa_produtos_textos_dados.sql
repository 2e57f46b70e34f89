-- The products registered before the table existed.
INSERT INTO TAB_PROD_PESQ (CM_COD_EST, CM_TXT)
  SELECT CM_COD_EST,
         UPPER(COALESCE(CM_DES_PROD, '') || ASCII_CHAR(1) || COALESCE(CM_COD_ORG, '') || ASCII_CHAR(1)
               || COALESCE(CM_COD_AUT, '') || ASCII_CHAR(1) || COALESCE(CM_COD_FOR, '') || ASCII_CHAR(1)
               || COALESCE(CM_COD_BAR, ''))
  FROM TAB_CAD_PROD;
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2350, 'TAB_PROD_PESQ', 'Textos de pesquisa dos produtos', 'N');
