-- The queue's rows of a run are found by the run's code alone. With the state in the key, every
-- state change of a row during a mailing (AGUARDANDO, ENVIANDO, OK) wrote two index entries and
-- later removed the old ones, pages that each message's commit had to write; the states of a
-- run's few thousand rows are sorted out as they are read.
DROP INDEX IDX_ENV_MALA_DIR_RUN;
CREATE INDEX IDX_ENV_MALA_DIR_EXECUCAO ON TAB_ENV_MALA_DIR (CM_COD_GERAL_ENV);
