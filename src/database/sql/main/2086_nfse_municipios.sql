-- The municipalities whose NFS-e the program issues, by IBGE code (CM_COD_MUN, the lookup key).
-- CM_ZV "S": the NFS-e engine serves it (the cities of the engine's city list); otherwise
-- CM_SIS_TMA names the hand-built family of the city. São Paulo and Salvador are in the engine's
-- list too, but their NFS-e goes through their own families. Names and states are the IBGE's.
CREATE TABLE TAB_CAD_MUN_NFSE (
  CM_COD_MUN_NFSE INTEGER NOT NULL PRIMARY KEY,
  CM_COD_MUN VARCHAR(7) NOT NULL,
  CM_MUN_CIP VARCHAR(100),
  CM_UF VARCHAR(2),
  CM_ZV VARCHAR(1) DEFAULT 'N',
  CM_SIS_TMA VARCHAR(30)
);
CREATE UNIQUE INDEX UQ_CAD_MUN_NFSE_MUN ON TAB_CAD_MUN_NFSE (CM_COD_MUN);
CREATE INDEX IX_CAD_MUN_NFSE_UF_NOME ON TAB_CAD_MUN_NFSE (CM_UF, CM_MUN_CIP);
