-- The service agenda's appointments: one row per event on one day between two times, of one kind
-- ("ORC" an open budget, "NORC" a new budget, "OS" a new order, "PERSO" free text), "CRIADO" or
-- "CONCLUIDO", optionally for one professional. Left alone when an older database has it; the
-- day is indexed because every column of the agenda reads one day.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_AGENDA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_AGENDA (
      CM_COD_AGENDA INTEGER NOT NULL PRIMARY KEY,
      CM_DATA DATE,
      CM_HORAINI TIME,
      CM_HORAFIM TIME,
      CM_DESCRICAO VARCHAR(255),
      CM_STA_TUS VARCHAR(60),
      CM_COD_OS INTEGER,
      CM_COD_CLI INTEGER,
      CM_CTR_VEC INTEGER,
      CM_TIPO VARCHAR(5),
      CM_COD_FUN INTEGER)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_AGENDA_DATA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_AGENDA_DATA ON TAB_AGENDA (CM_DATA)';
END^
SET TERM ; ^
