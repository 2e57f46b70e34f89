-- Text messages to customers through the SMS provider: the account (its first row is used; the
-- password is kept encrypted with the installation's key, hence wider than the provider's 50
-- characters), the templates of each kind with their placeholders, and one row per message,
-- sent or not. Keys come from Incrementa (COMPLETA_GERADORES gives each table its generator).
CREATE TABLE TAB_CFG_SMS (
  CM_COD_CFG_SMS INTEGER NOT NULL PRIMARY KEY,
  CM_USER VARCHAR(50),
  CM_PSWD VARCHAR(250)
);

CREATE TABLE TAB_PDR_SMS (
  CM_COD_PDR_SMS INTEGER NOT NULL PRIMARY KEY,
  CM_TIP_PDR VARCHAR(5),
  CM_TXT_PDR VARCHAR(200)
);

CREATE TABLE TAB_ENV_SMS (
  CM_COD_ENV_SMS INTEGER NOT NULL PRIMARY KEY,
  CM_STA_TUS VARCHAR(2),
  CM_MOT_IVO VARCHAR(100),
  CM_NUM_CEL VARCHAR(20),
  CM_COD_CLI INTEGER,
  CM_MSG VARCHAR(500),
  CM_DAT_CAD DATE,
  CM_DAT_AGE DATE,
  CM_HOR_AGE VARCHAR(5),
  CM_COD_USR INTEGER,
  CM_LOG_SIST VARCHAR(50),
  CM_NUM_PED VARCHAR(20),
  CM_COD_OS INTEGER,
  CM_TIP_SMS VARCHAR(5)
);
CREATE INDEX IDX_ENV_SMS_OS ON TAB_ENV_SMS (CM_COD_OS, CM_TIP_SMS);
CREATE INDEX IDX_ENV_SMS_CAD ON TAB_ENV_SMS (CM_DAT_CAD);
