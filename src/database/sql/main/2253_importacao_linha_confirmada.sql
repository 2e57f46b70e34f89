-- The pending import goes on after its last committed line (the run commits its lines in chunks
-- and writes this number in the same transaction, so a line is never imported twice), with the
-- answer "for all" the user gave to the existing-product question (2 skip all, 4 replace all).
ALTER TABLE TAB_AUX_IMPT ADD CM_LIN_IMPT INTEGER DEFAULT 0;
ALTER TABLE TAB_AUX_IMPT ADD CM_RES_TODAS SMALLINT DEFAULT 0;
