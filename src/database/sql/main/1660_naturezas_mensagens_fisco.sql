-- The natures of operation an NF-e header may take its nature from, and the stored texts of
-- additional information for the tax authority. A nature is stored in capitals and may not
-- repeat: its key column (trimmed, in capitals) is kept by the trigger under a unique index, so
-- two stations saving the same nature at once cannot both store it. A document keeps its own
-- copy of either text, so deleting a row here changes no document.
CREATE TABLE TAB_NAT_OPE (
  CM_COD_NAT INTEGER NOT NULL PRIMARY KEY,
  CM_DES_NAT VARCHAR(100),
  CM_DES_NAT_CHV VARCHAR(100)
);
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_NAT_OPE_CHV_BIU FOR TAB_NAT_OPE ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  NEW.CM_DES_NAT_CHV = IIF(TRIM(COALESCE(NEW.CM_DES_NAT, '')) = '', NULL, UPPER(TRIM(NEW.CM_DES_NAT)));
END^
SET TERM ; ^
CREATE UNIQUE INDEX UNQ_NAT_OPE_DES_NAT ON TAB_NAT_OPE (CM_DES_NAT_CHV);
CREATE TABLE TAB_MSG_FISCO (
  CM_COD_MSG_FISCO INTEGER NOT NULL PRIMARY KEY,
  CM_MSG_FISCO VARCHAR(2000)
);
