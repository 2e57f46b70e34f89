-- The bank's return file looks a slip up among the customers' portfolio rows by its our-number
-- when no receivable carries it.
CREATE INDEX TAB_PGT_DPL_NOS_NUM_IDX ON TAB_PGT_DPL (CM_NOS_NUM);
