-- The last version report the maker accepted: one row (key 1) with the server's date and the
-- version reported, so a report goes at most once per day and version, whichever station of the
-- server starts first.
CREATE TABLE TAB_ENVIO_VERSAO_ONLINE (
  CM_COD_ENVIO_ONLINE INTEGER NOT NULL PRIMARY KEY,
  CM_DATA DATE,
  CM_VERSAO VARCHAR(40)
);
