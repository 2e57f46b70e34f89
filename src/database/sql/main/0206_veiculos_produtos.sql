-- Products that fit an older-list model, one row per pair.
CREATE TABLE TAB_VEC_PROD (
  CM_COD_CTR_PROD INTEGER NOT NULL PRIMARY KEY,
  CM_COD_VEC INTEGER,
  CM_COD_EST INTEGER
);
