-- Kept by the driver for its own commits: not a record of the shop that the backup comparison lists.
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2352, 'TAB_CONF_TRANS', 'Marcas das transações confirmadas', 'N');
