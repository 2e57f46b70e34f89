-- The audit and error log: one row per line written by the program.
CREATE SEQUENCE GEN_COD_LOG;

CREATE TABLE TAB_LOG (
  CM_COD_LOG INTEGER NOT NULL PRIMARY KEY,
  CM_TIPO VARCHAR(50),
  CM_DESCRICAO VARCHAR(500),
  CM_USUARIO VARCHAR(100),
  CM_VER_SAO VARCHAR(30),
  CM_PC VARCHAR(30),
  CM_TELA VARCHAR(50),
  CM_DATA DATE,
  CM_HORA TIME
);

-- Text files of log lines already moved into TAB_LOG, by the name they were moved under, so that
-- a file left behind after its rows were committed is never loaded again.
CREATE TABLE TAB_LOG_CARGA (
  CM_ARQ_CARGA VARCHAR(60) NOT NULL PRIMARY KEY,
  CM_DAT_CARGA TIMESTAMP
);
