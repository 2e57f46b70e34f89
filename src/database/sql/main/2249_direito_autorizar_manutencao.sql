-- Approving a migration of the whole database (and the re-migration of the utilities) is an
-- administrator's right: the screen row, every user's and kind's right row for it, denied to all
-- but the administrator kind (1). The kinds' register may grant it to others.
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (2249, 'Autorizar manutenção do banco de dados', -1, 'ADM');
EXECUTE PROCEDURE COMPLETA_PERMISSOES;
UPDATE TAB_CTR_PER_TIP SET CM_TEM_PER = 1 WHERE CM_COD_TEL = 2249 AND CM_COD_TIP_USR <> 1;
UPDATE TAB_CAD_PER P SET P.CM_PER_USR = 1 WHERE P.CM_COD_TEL = 2249
  AND NOT EXISTS (SELECT 1 FROM TAB_CAD_USR U WHERE U.CM_COD_USR = P.CM_COD_USR AND U.CM_COD_TIP_USR = 1);
