-- The card terminal's set-up, opened from the launcher's cash tab (launcher code 87).
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (387, 'Configurações TEF [Caixa]', 87, 'CXA');
