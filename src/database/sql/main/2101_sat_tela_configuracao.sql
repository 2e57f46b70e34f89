-- The SAT settings choose the library the program loads: their window asks for its own right
-- when opened, with every user's and kind's right row for it.
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (563, 'Configurações SAT CF-e', -1, 'ADM');
EXECUTE PROCEDURE COMPLETA_PERMISSOES;
-- The CF-e extract among the documents printed on Bematech printers, under which the settings
-- window binds this computer's set-up.
INSERT INTO TAB_IMP_MP (CM_COD_IMP_MP, CM_DES_CRI)
  SELECT (SELECT MAX(CM_COD_IMP_MP) + 1 FROM TAB_IMP_MP), 'SAT' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM TAB_IMP_MP WHERE CM_DES_CRI = 'SAT');
