-- An RPS of any NFS-e family that "Excluir RPS" deletes after its note was issued or cancelled
-- keeps the note here: the family's RPS table and the row's key, its order, series and RPS number,
-- the state it had, the note's number, address and XML (or what the provider answered, for a
-- family that keeps no XML), who deleted it and when. The engine's cities kept theirs in
-- TAB_RPS_ZV_EXC, copied here so that every deleted note is in one place.
CREATE TABLE TAB_RPS_NFSE_EXC (
  CM_TAB_RPS VARCHAR(31) NOT NULL,
  CM_COD_RPS INTEGER NOT NULL,
  CM_COD_OS INTEGER,
  CM_SER_IE VARCHAR(15),
  CM_NUM_RPS VARCHAR(15),
  CM_SITU_RPS VARCHAR(20),
  CM_NUM_NFSE VARCHAR(100),
  CM_URL_NFSE VARCHAR(500),
  CM_XML BLOB SUB_TYPE 0,
  CM_COD_USU INTEGER,
  CM_DAT_EXC TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_RPS_NFSE_EXC PRIMARY KEY (CM_TAB_RPS, CM_COD_RPS)
);
