-- The program user a professional signs in as, so the stock-room request dialog can preset him.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TAB_CAD_FUN' AND RDB$FIELD_NAME = 'CM_COD_SIS')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_CAD_FUN ADD CM_COD_SIS INTEGER';
END^
SET TERM ; ^
