-- The bank-slip agreements: one row ties one agreement with one bank (bank, agency, account,
-- wallet, beneficiary codes) to one of the program's bank/cash accounts, and carries what every
-- slip issued under it receives. The columns an older installation lacked take the values it
-- then received (remittance 1, unregistered, 10 protest days, CNAB 240, the default file-name
-- pattern, not the default row, no days before interest). Keys come from the generator.
CREATE TABLE TAB_CFG_BLT (
  CM_COD_CFG INTEGER NOT NULL PRIMARY KEY,
  CM_NOM_CFG VARCHAR(30),
  CM_ESP_CIE VARCHAR(2),
  CM_ACE_ITE VARCHAR(1),
  CM_NUM_CRT VARCHAR(3),
  CM_TIP_JUR VARCHAR(1) DEFAULT 'V',
  CM_JUR_OS NUMERIC(18,2) DEFAULT 0,
  CM_PER_JUR NUMERIC(18,2) DEFAULT 0,
  CM_MUL_TA NUMERIC(18,2) DEFAULT 0,
  CM_QTD_DIAS_MORA INTEGER DEFAULT 0,
  CM_COD_INS1 VARCHAR(5),
  CM_COD_INS2 VARCHAR(5),
  CM_LOCAL_PGT VARCHAR(150),
  CM_COD_BCO_CTA INTEGER,
  CM_BLT_REG VARCHAR(1) DEFAULT 'N',
  CM_NUM_REMESSA INTEGER DEFAULT 1,
  CM_DIAS_PROTESTO INTEGER DEFAULT 10,
  CM_CNAB VARCHAR(3) DEFAULT '240',
  CM_FORMATO_REM VARCHAR(100) DEFAULT 'REM_[NUM]_[DIA][MES][ANO4].rem',
  CM_PADRAO VARCHAR(1) DEFAULT 'N',
  CM_MODALIDADE VARCHAR(10),
  CM_COD_BCO VARCHAR(3),
  CM_AGC_BCO VARCHAR(10),
  CM_DIG_AGC VARCHAR(5),
  CM_CTA_COR VARCHAR(10),
  CM_DIG_CTA VARCHAR(5),
  CM_COD_CED VARCHAR(20),
  CM_COD_TRANS VARCHAR(20),
  CM_NUM_CONV VARCHAR(15),
  CM_RAZ_SOC VARCHAR(100),
  CM_PES_SOA VARCHAR(1),
  CM_CNPJ VARCHAR(30),
  CM_END VARCHAR(100),
  CM_NUM_END VARCHAR(10),
  CM_BAI VARCHAR(50),
  CM_CID VARCHAR(50),
  CM_UF VARCHAR(2),
  CM_CEP VARCHAR(10),
  CM_MSG_1 VARCHAR(60),
  CM_MSG_2 VARCHAR(60),
  CM_MSG_3 VARCHAR(60),
  CM_MSG_4 VARCHAR(60),
  CM_MSG_5 VARCHAR(60),
  CM_NUM_DOC VARCHAR(10),
  CM_DAT_LMB DATE,
  -- the folders of the files; an empty one is the installation folder
  CM_DIR_REMESSA VARCHAR(255),
  CM_DIR_RETORNO VARCHAR(255)
);
-- Names are typed in upper case and compared as stored: two stations never save the same one.
CREATE UNIQUE INDEX UNQ_CFG_BLT_NOME ON TAB_CFG_BLT (CM_NOM_CFG);
CREATE SEQUENCE GEN_COD_CFG_BLT;
