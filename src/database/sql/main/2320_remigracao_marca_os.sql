-- The mark of the service orders and budgets the re-migration converts again ("S": still
-- carrying an older status code when the run began; "N": any other). Only the re-migration reads
-- it; databases made by older programs lack the column.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'TAB_CAD_OS' AND RDB$FIELD_NAME = 'CM_RE_MIGRA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_CAD_OS ADD CM_RE_MIGRA VARCHAR(1)';
END^
SET TERM ; ^
