-- The card terminal (TEF): the shop's data at the card server, the terminals with their pin-pad
-- ports, the mapping from the networks and brands the card server reports to the card registers,
-- and one row per card payment started at a terminal with its state ("PD" started, "AT"
-- authorised but not yet confirmed, "OK" confirmed, "CN" not confirmed), its slips and what the
-- server told of it.
CREATE TABLE TAB_CFG_TEF (
  CM_COD_CFG_TEF INTEGER NOT NULL PRIMARY KEY,
  CM_ID_LOJA VARCHAR(8),
  CM_IP_TEF VARCHAR(30),
  CM_MULT_TEF VARCHAR(1) DEFAULT 'N'
);

CREATE TABLE TAB_TERM_TEF (
  CM_COD_TERM_TEF INTEGER NOT NULL PRIMARY KEY,
  CM_ID_TERM VARCHAR(8),
  CM_PORTA_PINPAD VARCHAR(20) DEFAULT 'COM1',
  CM_VIN_CLO VARCHAR(1) DEFAULT 'N'
);
CREATE UNIQUE INDEX TAB_TERM_TEF_ID ON TAB_TERM_TEF (CM_ID_TERM);

CREATE TABLE TAB_BND_TEF (
  CM_COD_BND_TEF INTEGER NOT NULL PRIMARY KEY,
  CM_TIPO VARCHAR(10),
  CM_COD_TEF VARCHAR(5),
  CM_DES_CRI VARCHAR(60),
  CM_COD_CARD INTEGER
);
CREATE INDEX TAB_BND_TEF_COD ON TAB_BND_TEF (CM_COD_TEF, CM_TIPO);

-- A payment is addressed by its origin and number while it runs, by terminal and state for the
-- recovery at start. CM_ORIGEM names what it pays ("FATURA" an invoice, "OS" a service order's
-- receipts) and CM_COD_ORIGEM its key, so a payment finished at the next start is booked into
-- what it was started for; the register and day it was started on are kept with it.
CREATE TABLE TAB_TEF (
  CM_COD_TEF INTEGER NOT NULL PRIMARY KEY,
  CM_NUM_TERM VARCHAR(8),
  CM_NUM_CUPOM VARCHAR(20),
  CM_DATA VARCHAR(8),
  CM_HORA VARCHAR(6),
  CM_VALOR NUMERIC(18,2),
  CM_TIPO VARCHAR(3),
  CM_STA_TUS VARCHAR(2),
  CM_NUM_TEF INTEGER,
  CM_COD_FATURA INTEGER,
  CM_COD_CLI INTEGER,
  CM_COD_CXA INTEGER,
  CM_COD_DIA_CXA INTEGER,
  CM_NUM_PARC INTEGER DEFAULT 1,
  CM_DAT_PARC VARCHAR(400),
  CM_VAL_PARC VARCHAR(400),
  CM_PRI_VIA BLOB SUB_TYPE TEXT,
  CM_SEG_VIA BLOB SUB_TYPE TEXT,
  CM_REDE_AUT VARCHAR(10),
  CM_BAND VARCHAR(10),
  CM_NUM_APR VARCHAR(20),
  CM_ORIGEM VARCHAR(10),
  CM_COD_ORIGEM INTEGER
);
CREATE INDEX TAB_TEF_FATURA ON TAB_TEF (CM_COD_FATURA, CM_NUM_TEF);
CREATE INDEX TAB_TEF_TERM_STA ON TAB_TEF (CM_NUM_TERM, CM_STA_TUS);
