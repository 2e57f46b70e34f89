-- The batches of RPS: TAB_LOTE_ZV keeps, per server date, the last batch number taken that day
-- (the key from the table's generator); TAB_LOTE_NUM_ZV every number ever taken, so none is
-- taken twice, also when the day form (DDMMYY and a counter) meets a number of another year.
CREATE TABLE TAB_LOTE_ZV (
  CM_COD_LOTE_ZV INTEGER NOT NULL PRIMARY KEY,
  CM_DAT_EMI DATE NOT NULL,
  CM_NUM_LOTE NUMERIC(18,2) NOT NULL
);
CREATE UNIQUE INDEX UQ_LOTE_ZV_DATA ON TAB_LOTE_ZV (CM_DAT_EMI);
CREATE TABLE TAB_LOTE_NUM_ZV (
  CM_NUM_LOTE NUMERIC(18,0) NOT NULL,
  CM_DAT_EMI DATE NOT NULL,
  CONSTRAINT PK_LOTE_NUM_ZV PRIMARY KEY (CM_NUM_LOTE)
);
