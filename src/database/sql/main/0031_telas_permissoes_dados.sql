-- A user allowed this screen must identify for every guarded action.
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (56, 'PEDIR SENHA PARA PERMISSÕES GERAIS', -1, 'PEG');

INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (30, 'TAB_CAD_TEL', 'Telas do sistema', 'N');
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (31, 'TAB_CAD_PER', 'Permissões de usuários', 'S');
