-- The older ledger's cash rows are looked up by category, reference and date for every cash
-- payment, supply and bleed the finance migration moves (the day's bleed account). The date
-- alone left each lookup reading every later row of the ledger.
CREATE INDEX TAB_CAD_CTA_CAIXA_IDX ON TAB_CAD_CTA (CM_DES_CRI, CM_REF_REN, CM_DAT_LAN);
