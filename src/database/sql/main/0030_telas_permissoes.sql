-- Screens known to the rights system and each user's right to them. A guarded action carries
-- a screen code; a missing right row reads as allowed.
CREATE TABLE TAB_CAD_TEL (
  CM_COD_TEL INTEGER NOT NULL PRIMARY KEY,
  CM_DES_TEL VARCHAR(50),
  CM_COD_SIS INTEGER,
  CM_ABA VARCHAR(5),
  CM_SIST VARCHAR(15)
);
CREATE INDEX IX_TAB_CAD_TEL_ABA ON TAB_CAD_TEL (CM_ABA);

-- CM_PER_USR: 0 allowed, any other value denied. One row per user and screen is the rule, but
-- nothing enforces it: readers take the first row.
CREATE TABLE TAB_CAD_PER (
  CM_COD_PER INTEGER NOT NULL PRIMARY KEY,
  CM_COD_USR INTEGER,
  CM_COD_TEL INTEGER,
  CM_PER_USR INTEGER,
  CM_ABA VARCHAR(10)
);
CREATE INDEX IX_TAB_CAD_PER_USR_TEL ON TAB_CAD_PER (CM_COD_USR, CM_COD_TEL);
