-- The account each day's loose cash was bled into, for the older payments the finance migration
-- posts a run at a time: looked up once per day and read by every payment of that day; rows of
-- the run's transaction only, gone at its end.
CREATE GLOBAL TEMPORARY TABLE TAB_MIGRA_BANCO_DIA (
  CM_DIA DATE NOT NULL,
  CM_COD_BCO INTEGER NOT NULL,
  CONSTRAINT PK_MIGRA_BANCO_DIA PRIMARY KEY (CM_DIA)
) ON COMMIT DELETE ROWS;
