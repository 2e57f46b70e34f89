-- The older ledger's rows are read by the payment they belong to (a migrated bank slip's fee,
-- interest and discount) and by date (the cash bleed that took a day's cash), once per payment
-- of a migration: without these every payment would read the whole table. A day's transfers are
-- read by register, day and kind for the cash totals and the closing's change transfer.
CREATE INDEX TAB_CAD_CTA_PGT_IDX ON TAB_CAD_CTA (CM_COD_PGT);
CREATE INDEX TAB_CAD_CTA_DAT_LAN_IDX ON TAB_CAD_CTA (CM_DAT_LAN);
CREATE INDEX TAB_TRANSF_CXA_DIA ON TAB_TRANSF (CM_COD_CXA, CM_COD_DIA_CXA, CM_TIP_TRANSF);
