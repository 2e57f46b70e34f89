-- Which maintenance actions of the utilities were run, when, by whom and under which version.
-- Rows are only inserted.
CREATE TABLE TAB_LOG_MANUT (
  CM_COD_MANUT INTEGER NOT NULL PRIMARY KEY,
  CM_DATA DATE,
  CM_HORA TIME,
  CM_MANUT VARCHAR(70),
  CM_VERSAO VARCHAR(15),
  CM_USR VARCHAR(150)
);
