-- The card terminal's set-up, opened from the launcher's cash tab (launcher code 87): its button
-- in the launcher's catalogue and its screen, with every user's and kind's right row for it.
INSERT INTO TAB_CAD_BTN (CM_COD_BTN, CM_NOM_BTN, CM_TXT_BTN, CM_ABA_BTN) VALUES (87, 'BtnConfigTEF', 'Configurações TEF', 'CXA');
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (387, 'Configurações TEF [Caixa]', 87, 'CXA');
EXECUTE PROCEDURE COMPLETA_PERMISSOES;
