-- The instalment plans of bank slips: one row per instalment, the rows of one plan sharing the
-- group code CM_COD_CTR, which is the key of its first instalment. Keys come from the generator,
-- so two stations planning slips at once never take the same key.
CREATE TABLE TAB_PARC_BLT (
  CM_COD_PARC INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CTR INTEGER,
  -- "2/3"
  CM_PAR_CEL VARCHAR(5),
  CM_BOM_PAR DATE,
  CM_VAL_PGT NUMERIC(18,2),
  CM_NUM_DOC VARCHAR(30)
);
CREATE INDEX IDX_PARC_BLT_CTR ON TAB_PARC_BLT (CM_COD_CTR);
CREATE SEQUENCE GEN_COD_PARC_BLT;
