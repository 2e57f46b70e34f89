-- The situation labels the shop defines for orders, sales, sale quotes and service budgets ("S"
-- where a label is offered). Left alone when another script made the table already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_SITUACAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_SITUACAO (
      CM_COD_SITUACAO INTEGER NOT NULL PRIMARY KEY,
      CM_SITUACAO VARCHAR(50),
      CM_VND VARCHAR(1) DEFAULT ''N'',
      CM_OS VARCHAR(1) DEFAULT ''N'',
      CM_ORC_VND VARCHAR(1) DEFAULT ''N'',
      CM_ORC_SV VARCHAR(1) DEFAULT ''N'')';
END^
SET TERM ; ^
