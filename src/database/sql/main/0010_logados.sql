-- Heartbeat rows of the running programs, shown in the logged-users list. Each start of the
-- program takes a key of its own from GEN_COD_LOG_ADO, so two programs on one PC are two rows.
CREATE TABLE TAB_LOG_ADO (
  CM_COD_LOG INTEGER NOT NULL PRIMARY KEY,
  CM_NOM_PC VARCHAR(50),
  CM_IP VARCHAR(15),
  CM_LOG_ADO VARCHAR(1),
  CM_LOGIN VARCHAR(50),
  CM_COD_USR INTEGER,
  CM_HOR_LOGON VARCHAR(10),
  CM_DAT_ULT_SINAL DATE,
  CM_HOR_ULT_SINAL VARCHAR(10)
);

CREATE SEQUENCE GEN_COD_LOG_ADO;
