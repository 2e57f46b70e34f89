-- The standard printable remarks an order or budget copies into its own remarks (copied, not
-- linked: deleting one changes no order).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_CAD_OBS_OS')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_CAD_OBS_OS (
      CM_COD_OBS INTEGER NOT NULL PRIMARY KEY,
      CM_DES_OBS VARCHAR(250))';
END^
SET TERM ; ^
