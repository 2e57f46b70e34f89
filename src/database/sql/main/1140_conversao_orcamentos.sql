-- The mark of a customer budget turned into a service order: one row per converted budget (its
-- key, which is also the order's). A budget with a row refuses every change. The budget key is
-- unique, so a conversion cannot be recorded twice. Left alone when another script made the
-- table already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_CTR_EFT')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_CTR_EFT (
      CM_COD_EFT INTEGER NOT NULL PRIMARY KEY,
      CM_COD_OS INTEGER)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_TAB_CTR_EFT_OS')) THEN
    EXECUTE STATEMENT 'CREATE UNIQUE INDEX UQ_TAB_CTR_EFT_OS ON TAB_CTR_EFT (CM_COD_OS)';
END^
SET TERM ; ^
