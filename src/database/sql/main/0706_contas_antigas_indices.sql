-- The older ledger's rows are read by the payment they belong to (a migrated bank slip's fee,
-- interest and discount) and by date (the cash bleed that took a day's cash), once per payment
-- of a migration: without these every payment would read the whole table. The table is made by
-- a later script on a new database, so each index is made only where the table is and the
-- index is not.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_CAD_CTA')) THEN
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'TAB_CAD_CTA_PGT_IDX')) THEN
      EXECUTE STATEMENT 'CREATE INDEX TAB_CAD_CTA_PGT_IDX ON TAB_CAD_CTA (CM_COD_PGT)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'TAB_CAD_CTA_DAT_LAN_IDX')) THEN
      EXECUTE STATEMENT 'CREATE INDEX TAB_CAD_CTA_DAT_LAN_IDX ON TAB_CAD_CTA (CM_DAT_LAN)';
  END
END^
SET TERM ; ^
