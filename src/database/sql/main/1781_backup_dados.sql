-- The backup tables' rows: the progress calibration's seed and the tables in the catalogue.
INSERT INTO TAB_PRG_BCK (CM_COD_BCK, CM_QTD_LIN) VALUES (1, 350);
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (1780, 'TAB_PRG_BCK', 'Progresso do backup', 'N');
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (1781, 'TAB_CMP_BCK', 'Comparação de backup', 'N');
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (1782, 'TAB_CONT_TAB_BCK', 'Contagem das tabelas do backup', 'N');
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (1783, 'TAB_BCK_PER', 'Backup periódico', 'N');
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (1784, 'TAB_HST_BCK', 'Histórico de backups', 'N');
