-- The field codes a layout may use, per target register; delivered with the database and never
-- written by the program. Each code is named after the product column it fills.
CREATE TABLE TAB_CAM_POS (
  CM_COD_CMP INTEGER NOT NULL PRIMARY KEY,
  CM_TAB_NAM VARCHAR(50),
  CM_NOM_CMP VARCHAR(50),
  CM_DES_CMP VARCHAR(60)
);
