-- A layout's fields: the field code, its position (field number, first character or column) and,
-- for fixed columns, its length.
CREATE TABLE TAB_LAY_OUT (
  CM_COD_OUT INTEGER NOT NULL PRIMARY KEY,
  CM_COD_LYT INTEGER,
  CM_CAM_PO VARCHAR(50),
  CM_POS_INI INTEGER,
  CM_TAM_NHO INTEGER
);
CREATE INDEX IX_LAY_OUT_LYT ON TAB_LAY_OUT (CM_COD_LYT);
