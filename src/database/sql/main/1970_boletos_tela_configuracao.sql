-- The slip agreements' window ("Configurações de Boleto", the finance registers' menu) asks for
-- its own right when opened: its screen, with every user's and kind's right row for it.
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (562, 'Configurações de Boleto', -1, 'FIN');
EXECUTE PROCEDURE COMPLETA_PERMISSOES;
