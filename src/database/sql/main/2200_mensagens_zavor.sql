-- The maker's messages: the list of the last opening (rebuilt from the fetched blocks each time)
-- and the local read marks, kept for the life of the database.
CREATE TABLE TAB_MSG_ZAVOR (
  CM_COD_MSG INTEGER NOT NULL PRIMARY KEY,
  CM_ASU_NTO VARCHAR(50),
  CM_MSG_MKT VARCHAR(1),
  CM_MSG_LIDA VARCHAR(1),
  CM_MSG VARCHAR(500),
  CM_DAT_MSG VARCHAR(15),
  CM_URL_MKT VARCHAR(255)
);

CREATE TABLE TAB_MSG_LIDA (
  CM_COD_MSG INTEGER NOT NULL PRIMARY KEY,
  CM_COD_MSG_ON INTEGER
);

CREATE INDEX IDX_MSG_LIDA_ON ON TAB_MSG_LIDA (CM_COD_MSG_ON);
