-- Whether a professional may be chosen on the service lines of orders ("S"). Everyone may, as
-- before the column was there, until the staff register says otherwise. Left alone when another
-- script added it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TAB_CAD_FUN' AND RDB$FIELD_NAME = 'CM_SV_OS')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_CAD_FUN ADD CM_SV_OS VARCHAR(1) DEFAULT ''S''';
END^
SET TERM ; ^
