-- The last NF-e or NFC-e number taken per model, series (without leading zeros) and environment.
-- A number is taken by a conditional update of its row (or the row's insert, the key refusing a
-- second one) inside the action that stores the document, so two stations never take the same
-- number, and a rolled-back action gives its number back.
CREATE TABLE TAB_CTR_NUM_NFE (
  CM_MOD_ELO VARCHAR(10) NOT NULL,
  CM_SER_IE VARCHAR(10) NOT NULL,
  CM_TIP_AMB INTEGER NOT NULL,
  CM_ULT_NUM BIGINT NOT NULL,
  CONSTRAINT PK_CTR_NUM_NFE PRIMARY KEY (CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB)
);
