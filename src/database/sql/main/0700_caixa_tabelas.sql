-- The cash registers, the days each one is open and the money movements of a day. Every key is a
-- plain integer: the schema run gives each table its generator ("GC_" + table), so two stations
-- writing a movement at once never take the same number.
CREATE TABLE TAB_CAD_CXA (
  CM_COD_CXA INTEGER NOT NULL PRIMARY KEY,
  CM_DES_CXA VARCHAR(50),
  -- "A" open (a cash day is open), "F" closed; a new register is closed and active and anyone may
  -- open it (-1).
  CM_STA_TUS VARCHAR(1) DEFAULT 'F',
  CM_INA_TVO VARCHAR(1) DEFAULT 'A',
  CM_RES_TRI VARCHAR(1),
  CM_COD_USR_ABRE INTEGER,
  CM_URS_PODE_ABRIR INTEGER DEFAULT -1,
  -- "S" only on the hidden register of the automatic cash mode.
  CM_AUTOMATICO VARCHAR(1)
);

CREATE TABLE TAB_DIA_CXA (
  CM_COD_DIA_CXA INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CXA INTEGER,
  CM_DIA DATE,
  -- "ABERTO" while open, "FECHADO" once closed.
  CM_STA_TUS VARCHAR(10),
  CM_COD_USR_ABRE INTEGER,
  CM_COD_USR_FECHA INTEGER,
  CM_DATA_FECHA TIMESTAMP,
  CM_SALDO_DIA NUMERIC(18,2),
  CM_DIN_ABRE NUMERIC(18,2),
  CM_DIN_FECHA NUMERIC(18,2),
  CM_DIN_SUPRI_ABRE NUMERIC(18,2),
  CM_DIN_SUPRI_FECHA NUMERIC(18,2),
  CM_CARD_ABRE NUMERIC(18,2),
  CM_CARD_FECHA NUMERIC(18,2),
  CM_CHQ_ABRE NUMERIC(18,2),
  CM_CHQ_FECHA NUMERIC(18,2)
);
-- Every cash window reads a register's newest open (or closed) day.
CREATE INDEX IDX_DIA_CXA_CXA_STA ON TAB_DIA_CXA (CM_COD_CXA, CM_STA_TUS);

-- One money movement: CM_VALOR is stored positive and CM_TIPO gives its direction (credits DIN,
-- CAR, CHQ, BLT, DEP, PRV, REF; debits DTR, SDIN, SCAR, SCHQ, SBLT).
CREATE TABLE TAB_MOVIMENTO_CAIXA (
  CM_COD_MOV_CXA INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CXA INTEGER,
  CM_COD_DIA_CXA INTEGER,
  CM_DATA TIMESTAMP,
  CM_TIPO VARCHAR(10),
  CM_VALOR NUMERIC(18,2),
  CM_COD_USR INTEGER,
  CM_LOGIN VARCHAR(50),
  CM_COD_FATURA INTEGER DEFAULT -1,
  CM_COD_PGT INTEGER DEFAULT -1,
  CM_OBS VARCHAR(50)
);
-- The day totals sum a day's movements; a payment's movements are found by its key (value
-- correction, removal), an invoice's by its own.
CREATE INDEX IDX_MOVIMENTO_CAIXA_DIA ON TAB_MOVIMENTO_CAIXA (CM_COD_DIA_CXA, CM_TIPO);
CREATE INDEX IDX_MOVIMENTO_CAIXA_PGT ON TAB_MOVIMENTO_CAIXA (CM_COD_PGT);
CREATE INDEX IDX_MOVIMENTO_CAIXA_FATURA ON TAB_MOVIMENTO_CAIXA (CM_COD_FATURA);
