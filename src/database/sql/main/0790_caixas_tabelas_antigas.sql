-- The older cash tables, which the register list and the older cash control still read: one row
-- per opening of a register completed by its closing (amounts of cash, card, cheque and portfolio
-- at each end, and the differences found), and the register's movements since the opening.
CREATE TABLE TAB_ABR_FEC_CXA (
  CM_COD_CTR INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CXA INTEGER,
  CM_DAT_ABR TIMESTAMP,
  CM_DAT_FEC TIMESTAMP,
  CM_COD_USR_ABR INTEGER,
  CM_COD_USR_FEC INTEGER,
  CM_VAL_DIN_ABR NUMERIC(18,2),
  CM_VAL_CAR_ABR NUMERIC(18,2),
  CM_VAL_CHQ_ABR NUMERIC(18,2),
  CM_VAL_CSG_ABR NUMERIC(18,2),
  CM_VAL_DIN_FEC NUMERIC(18,2),
  CM_VAL_CAR_FEC NUMERIC(18,2),
  CM_VAL_CHQ_FEC NUMERIC(18,2),
  CM_VAL_CSG_FEC NUMERIC(18,2),
  CM_VAL_DIF_DIN NUMERIC(18,2),
  CM_VAL_DIF_CAR NUMERIC(18,2),
  CM_VAL_DIF_CHQ NUMERIC(18,2),
  CM_VAL_DIF_CSG NUMERIC(18,2)
);
-- The register list reads a register's latest closing.
CREATE INDEX IDX_ABR_FEC_CXA_CXA ON TAB_ABR_FEC_CXA (CM_COD_CXA, CM_DAT_FEC);

CREATE TABLE TAB_MOV_CXA (
  CM_COD_MOV INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CXA INTEGER,
  CM_DAT_MOV TIMESTAMP,
  CM_DAT_CAD_MOV TIMESTAMP,
  CM_TIP_MOV VARCHAR(4),
  CM_VAL_MOV NUMERIC(18,2),
  CM_ORI_MOV VARCHAR(50),
  CM_OBS VARCHAR(50),
  CM_COD_USR INTEGER,
  CM_LOG_IN VARCHAR(50),
  CM_COD_VND INTEGER,
  CM_COD_ITE_VND INTEGER
);
CREATE INDEX IDX_MOV_CXA_CXA ON TAB_MOV_CXA (CM_COD_CXA, CM_DAT_MOV);

-- Two registers never share a description: the key the database keeps for the rule (0791, 0792).
ALTER TABLE TAB_CAD_CXA ADD CM_DES_CXA_CHV VARCHAR(50);
