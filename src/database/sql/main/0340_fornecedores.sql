-- Suppliers: the least the product register needs to name them and pick one (the code and the
-- company name, with the fantasy name, CNPJ and city the picker lists). The stock-entry side adds
-- its own columns later.
CREATE TABLE TAB_CAD_FOR (
  CM_COD_FOR INTEGER NOT NULL PRIMARY KEY,
  CM_RAZ_SOC VARCHAR(100),
  CM_NOM_FAN VARCHAR(100),
  CM_CNPJ VARCHAR(20),
  CM_CIDADE VARCHAR(60)
);
-- The picker looks names up as prefixes.
CREATE INDEX IDX_CAD_FOR_RAZ ON TAB_CAD_FOR (CM_RAZ_SOC);
CREATE INDEX IDX_CAD_FOR_FAN ON TAB_CAD_FOR (CM_NOM_FAN);
