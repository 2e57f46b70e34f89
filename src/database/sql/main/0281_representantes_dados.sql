-- The representatives' table in the table catalogue.
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (290, 'TAB_CAD_REP', 'Representantes dos clientes', 'S');
