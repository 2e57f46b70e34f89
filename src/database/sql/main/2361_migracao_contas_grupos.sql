-- The codes the rows of one run of older accounts are posted under, for the finance migration's
-- move of the older ledger: one row per distinct set of the values its lookups read (the
-- category, description and kind, the payer), found or made once and read by every older row
-- that has those values; rows of the run's transaction only, gone at its end.
CREATE GLOBAL TEMPORARY TABLE TAB_MIGRA_CONTA_GRUPO (
  CM_CASO CHAR(1) NOT NULL,
  CM_DES_CRI VARCHAR(100),
  CM_REF_REN VARCHAR(100),
  CM_RC SMALLINT NOT NULL,
  CM_FOR_NEC VARCHAR(100),
  CM_ORIGEM SMALLINT NOT NULL,
  CM_COD_TIP_CTA INTEGER NOT NULL,
  CM_COD_CATEG_CTA INTEGER NOT NULL,
  CM_COD_DESCR_CTA INTEGER NOT NULL,
  CM_COD_ORIG_DEST INTEGER
) ON COMMIT DELETE ROWS;
CREATE INDEX TAB_MIGRA_CONTA_GRUPO_IDX1 ON TAB_MIGRA_CONTA_GRUPO (CM_DES_CRI);
