-- The insurer receipt's order picker lists the orders of one insurer: TAB_CAD_OS is read by
-- CM_COD_SEG, which gets an index unless one starting with the column is there already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES I
                    JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME
                   WHERE I.RDB$RELATION_NAME = 'TAB_CAD_OS' AND S.RDB$FIELD_NAME = 'CM_COD_SEG'
                     AND S.RDB$FIELD_POSITION = 0)) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_CAD_OS_SEG ON TAB_CAD_OS (CM_COD_SEG)';
END^
SET TERM ; ^
