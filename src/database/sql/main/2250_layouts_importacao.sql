-- The catalogue import's layouts ("modelos"): how one kind of supplier file is read (text with
-- ";" between fields, fixed columns, or a spreadsheet), into which register, and whether it only
-- updates prices.
CREATE TABLE TAB_CAD_LYT (
  CM_COD_LYT INTEGER NOT NULL PRIMARY KEY,
  CM_NOM_LYT VARCHAR(40),
  CM_TAB_NAM VARCHAR(50),
  CM_TIP_LYT VARCHAR(10),
  CM_ATU_PRE VARCHAR(1)
);
