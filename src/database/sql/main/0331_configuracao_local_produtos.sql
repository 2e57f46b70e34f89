-- The product register's location mode: "AT" picks the location from the locations register,
-- anything else keeps it as free text. Left alone when another script added it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TAB_CON_FIG' AND RDB$FIELD_NAME = 'CM_TIP_LOCAL')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_CON_FIG ADD CM_TIP_LOCAL VARCHAR(2)';
END^
SET TERM ; ^
