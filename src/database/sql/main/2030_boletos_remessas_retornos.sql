-- The daily remittances of registered slips (one per settings row and day, "PREPARADA" while it
-- takes slips, "GERADA" once its file was written) with the slips enrolled in each, and the
-- return files already read, so that a file is never settled twice.
CREATE TABLE TAB_CAD_REM (
  CM_COD_REM INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CFG_BLT INTEGER,
  CM_DATA DATE,
  CM_STA_TUS VARCHAR(10),
  CM_ARQ_REM BLOB SUB_TYPE 0
);
CREATE INDEX IDX_CAD_REM_CFG_DATA ON TAB_CAD_REM (CM_COD_CFG_BLT, CM_DATA);
CREATE TABLE TAB_CTR_BLT_REM (
  CM_COD_CTR_REM INTEGER NOT NULL PRIMARY KEY,
  CM_COD_REM INTEGER,
  CM_COD_PGT_VND INTEGER,
  CM_COD_BLT_EMI INTEGER,
  CM_VAL_BLT NUMERIC(18,2)
);
-- A receivable is enrolled once in a remittance, whichever station enrols it.
CREATE UNIQUE INDEX UNQ_CTR_BLT_REM ON TAB_CTR_BLT_REM (CM_COD_REM, CM_COD_PGT_VND);
CREATE INDEX IDX_CTR_BLT_REM_PGT ON TAB_CTR_BLT_REM (CM_COD_PGT_VND);
-- One return file read: its settings row, bank, number and date as its header gives them, the
-- SHA-256 of its bytes, when and where it was read and what it settled. CM_CHV_ARQ (bank,
-- settings row, number, date) is empty for a header without a number: the hash still tells it.
CREATE TABLE TAB_RET_LIDO (
  CM_COD_RET INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CFG_BLT INTEGER,
  CM_COD_BCO VARCHAR(3),
  CM_NUM_ARQ VARCHAR(20),
  CM_DAT_ARQ DATE,
  CM_CHV_ARQ VARCHAR(60),
  CM_HASH VARCHAR(64) NOT NULL,
  CM_NOM_ARQ VARCHAR(255),
  CM_DAT_LEI TIMESTAMP,
  CM_NOM_PC VARCHAR(50),
  CM_QTD_BAIXADOS INTEGER
);
CREATE UNIQUE INDEX UNQ_RET_LIDO_HASH ON TAB_RET_LIDO (CM_HASH);
CREATE UNIQUE INDEX UNQ_RET_LIDO_CHAVE ON TAB_RET_LIDO (CM_CHV_ARQ);
-- The matching of a return file's titles: our-number and bank of the slip receivables.
CREATE INDEX IDX_PGT_VND_NOS_NUM ON TAB_PGT_VND (CM_NOS_NUM);
