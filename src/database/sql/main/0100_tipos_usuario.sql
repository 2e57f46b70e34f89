-- User kinds. Kind 1 is the administrator kind ("ADMINISTRADOR"); at least one user is of it.
CREATE TABLE TAB_TIP_USR (
  CM_COD_TIP_USR INTEGER NOT NULL PRIMARY KEY,
  CM_DES_TIP VARCHAR(30)
);

-- The rights template of each kind, one row per kind and screen (CM_TEM_PER 0 allowed, 1
-- denied). It is copied into a user's TAB_CAD_PER rows when the user is made, when his kind
-- changes and when his rights are redefined by kind; changing it later touches no user.
CREATE TABLE TAB_CTR_PER_TIP (
  CM_COD_CTR_PER_TIP INTEGER NOT NULL PRIMARY KEY,
  CM_COD_TIP_USR INTEGER,
  CM_COD_TEL INTEGER,
  CM_TEM_PER INTEGER,
  CM_ABA VARCHAR(10)
);
CREATE INDEX IX_TAB_CTR_PER_TIP_TIP_TEL ON TAB_CTR_PER_TIP (CM_COD_TIP_USR, CM_COD_TEL);
CREATE INDEX IX_TAB_CAD_USR_TIPO ON TAB_CAD_USR (CM_COD_TIP_USR);

-- New keys are the largest plus one; these let the engine read the largest from the index.
CREATE DESCENDING INDEX IX_TAB_CTR_PER_TIP_CHAVE ON TAB_CTR_PER_TIP (CM_COD_CTR_PER_TIP);
CREATE DESCENDING INDEX IX_TAB_CAD_PER_CHAVE ON TAB_CAD_PER (CM_COD_PER);
