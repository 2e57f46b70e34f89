INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (60, 'TAB_MOSTRAR_MSG', 'Mensagens silenciadas pelos usuários', 'N');
