-- The rules the database keeps on a customer return and its lines.
-- A return holds at most one line per origin line and kind of line (adding the same origin line
-- again raises that line's quantity): the line is looked up by these columns.
CREATE INDEX IDX_ITEM_DEV_PROD_CLI_ORIGEM ON TAB_ITEM_DEV_PROD_CLI (CM_COD_DEV_CLI, CM_TIP_ITEM, CM_COD_PK);
-- The replacement products of an open exchange are found by their return.
CREATE INDEX IDX_ITE_VND_DEV_CLI ON TAB_ITE_VND (CM_COD_DEV_CLI);
CREATE INDEX IDX_PEC_OS_DEV_CLI ON TAB_PEC_OS (CM_COD_DEV_CLI);

SET TERM ^ ;
-- A new return starts "ABERTO", dated by the server when no date is given.
CREATE OR ALTER TRIGGER TAB_DEV_PROD_CLI_BI0 FOR TAB_DEV_PROD_CLI ACTIVE BEFORE INSERT POSITION 10 AS
BEGIN
  IF (NEW.CM_STA_TUS IS NULL) THEN
    NEW.CM_STA_TUS = 'ABERTO';
  IF (NEW.CM_DAT_DEV IS NULL) THEN
    NEW.CM_DAT_DEV = CURRENT_DATE;
END^

-- A line inserted without a date takes its return's.
CREATE OR ALTER TRIGGER TAB_ITEM_DEV_PROD_CLI_BI0 FOR TAB_ITEM_DEV_PROD_CLI ACTIVE BEFORE INSERT POSITION 10 AS
BEGIN
  IF (NEW.CM_DAT_DEV IS NULL) THEN
    NEW.CM_DAT_DEV = (SELECT D.CM_DAT_DEV FROM TAB_DEV_PROD_CLI D WHERE D.CM_COD_DEV_CLI = NEW.CM_COD_DEV_CLI);
END^
SET TERM ; ^
