-- The steps of the older program's data migration that ended well, one row per step: a step with
-- its row is never run again, so a start after a failed or killed migration runs only what is
-- left. Who ran it, where and when goes with it for the support.
CREATE TABLE TAB_MIGRACAO_FEITA (
  CM_NOM_PASSO VARCHAR(60) NOT NULL PRIMARY KEY,
  CM_DAT_HOR TIMESTAMP,
  CM_ESTACAO VARCHAR(60),
  CM_USUARIO VARCHAR(150)
);
