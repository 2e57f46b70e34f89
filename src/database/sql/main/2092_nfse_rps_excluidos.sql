-- An RPS issued or cancelled that "Excluir RPS" deletes keeps its fiscal note here: the row's
-- identification, the note's number and XML as the provider sent it, who deleted it and when.
CREATE TABLE TAB_RPS_ZV_EXC (
  CM_COD_RPS_ZV INTEGER NOT NULL PRIMARY KEY,
  CM_COD_OS INTEGER,
  CM_SER_IE VARCHAR(15),
  CM_NUM_RPS VARCHAR(15),
  CM_SITU_RPS VARCHAR(2),
  CM_NUM_NFSE VARCHAR(100),
  CM_URL_NFSE VARCHAR(500),
  CM_XML BLOB SUB_TYPE 0,
  CM_COD_USU INTEGER,
  CM_DAT_EXC TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);
