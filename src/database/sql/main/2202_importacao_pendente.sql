-- The catalogue import in progress, at most one row (every writer first deletes them all): the
-- layout to use and the file to import, so that an import goes on in a later run.
CREATE TABLE TAB_AUX_IMPT (
  CM_COD_IMPT INTEGER NOT NULL PRIMARY KEY,
  CM_MOD_ELO VARCHAR(100),
  CM_ARQ_IMPT VARCHAR(500),
  CM_COD_MOD INTEGER
);
