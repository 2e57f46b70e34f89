-- Brazil, the country of the shop's own row; other countries join the table as they are needed.
INSERT INTO TAB_CAD_PAIS (CM_COD_IBGE, CM_PAIS) VALUES ('01058', 'BRASIL');

UPDATE TAB_CON_FIG SET CM_USA_CAB = 'AUTO' WHERE CM_USA_CAB IS NULL;

INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (120, 'TAB_CAD_PAIS', 'Países', 'N');
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (121, 'TAB_CAB_ECA_LHO', 'Montagem do cabeçalho das impressões', 'S');
