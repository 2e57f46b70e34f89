-- The amendments of the calendar of what is in force when, as every station of a shop reads them:
-- each station's Calendario.csv as that station last read it (its text as the file holds it), so
-- a date moved at one computer holds at all of them. A station without the file has no row.
CREATE TABLE TAB_CALENDARIO_EMENDA (
  CM_ESTACAO VARCHAR(60) NOT NULL PRIMARY KEY,
  CM_ARQUIVO VARCHAR(500),
  CM_TEXTO BLOB SUB_TYPE 0,
  CM_DAT_LEITURA TIMESTAMP NOT NULL
);
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2607, 'TAB_CALENDARIO_EMENDA', 'Emendas do calendário de cada estação', 'N');
