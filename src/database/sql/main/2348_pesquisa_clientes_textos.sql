-- The main window's quick search counts, for every text typed, the customers whose name, trade
-- name, CPF/CNPJ, CEP, address or phones contain it; a common text matches most of the register,
-- so the count tests every customer, and the engine spends most of that time putting each of the
-- twelve columns in capitals and looking into it. Here each customer's searched columns are kept
-- already in capitals where the search compares them so, joined by ASCII 1 (a text without it
-- found in the joined value lies inside one column; the search reads the columns themselves for
-- a text that holds it): one narrow row and four looks per customer instead of the whole record
-- and twelve.
CREATE TABLE TAB_CLI_PESQ (
  CM_COD_CLI INTEGER NOT NULL,
  CM_TXT_CLI VARCHAR(300),  -- name, trade name, CPF/CNPJ and CEP, in capitals
  CM_END_MAI VARCHAR(150),  -- the address in capitals
  CM_END_CLI VARCHAR(150),  -- the address as stored
  CM_NUM_END VARCHAR(10),   -- the house number as stored
  CM_TXT_TEL VARCHAR(120),  -- the seven phones as stored
  CONSTRAINT PK_CLI_PESQ PRIMARY KEY (CM_COD_CLI)
);
-- The search splits the table into ranges of the key, from its lowest and highest.
CREATE DESCENDING INDEX IDX_CLI_PESQ_COD_DESC ON TAB_CLI_PESQ (CM_COD_CLI);
SET TERM ^ ;
-- Kept by the database itself, as the customers' suffixes are, so every writer of TAB_CAD_CLI keeps
-- it right; a change that leaves the searched columns alone writes nothing.
CREATE TRIGGER TAB_CAD_CLI_PESQ_AIUD FOR TAB_CAD_CLI ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 11 AS
BEGIN
  IF (UPDATING) THEN
  BEGIN
    IF (NEW.CM_COD_CLI IS NOT DISTINCT FROM OLD.CM_COD_CLI AND NEW.CM_RAZ_SOC IS NOT DISTINCT FROM OLD.CM_RAZ_SOC
        AND NEW.CM_FAN_TAS IS NOT DISTINCT FROM OLD.CM_FAN_TAS AND NEW.CM_CNPJ_CLI IS NOT DISTINCT FROM OLD.CM_CNPJ_CLI
        AND NEW.CM_END_CLI IS NOT DISTINCT FROM OLD.CM_END_CLI AND NEW.CM_NUM_END IS NOT DISTINCT FROM OLD.CM_NUM_END
        AND NEW.CM_CEP_CLI IS NOT DISTINCT FROM OLD.CM_CEP_CLI
        AND NEW.CM_TEL1_CLI IS NOT DISTINCT FROM OLD.CM_TEL1_CLI AND NEW.CM_TEL2_CLI IS NOT DISTINCT FROM OLD.CM_TEL2_CLI
        AND NEW.CM_TC1_CLI IS NOT DISTINCT FROM OLD.CM_TC1_CLI AND NEW.CM_TC2_CLI IS NOT DISTINCT FROM OLD.CM_TC2_CLI
        AND NEW.CM_TCM_CLI IS NOT DISTINCT FROM OLD.CM_TCM_CLI AND NEW.CM_FAX_CLI IS NOT DISTINCT FROM OLD.CM_FAX_CLI
        AND NEW.CM_RAD_CLI IS NOT DISTINCT FROM OLD.CM_RAD_CLI) THEN
      EXIT;
  END
  IF (DELETING OR (UPDATING AND NEW.CM_COD_CLI IS DISTINCT FROM OLD.CM_COD_CLI)) THEN
    DELETE FROM TAB_CLI_PESQ WHERE CM_COD_CLI = OLD.CM_COD_CLI;
  IF (INSERTING OR UPDATING) THEN
    UPDATE OR INSERT INTO TAB_CLI_PESQ (CM_COD_CLI, CM_TXT_CLI, CM_END_MAI, CM_END_CLI, CM_NUM_END, CM_TXT_TEL)
      VALUES (NEW.CM_COD_CLI,
              UPPER(COALESCE(NEW.CM_RAZ_SOC, '') || ASCII_CHAR(1) || COALESCE(NEW.CM_FAN_TAS, '') || ASCII_CHAR(1)
                    || COALESCE(NEW.CM_CNPJ_CLI, '') || ASCII_CHAR(1) || COALESCE(NEW.CM_CEP_CLI, '')),
              UPPER(NEW.CM_END_CLI), NEW.CM_END_CLI, NEW.CM_NUM_END,
              COALESCE(NEW.CM_TEL1_CLI, '') || ASCII_CHAR(1) || COALESCE(NEW.CM_TEL2_CLI, '') || ASCII_CHAR(1)
              || COALESCE(NEW.CM_TC1_CLI, '') || ASCII_CHAR(1) || COALESCE(NEW.CM_TC2_CLI, '') || ASCII_CHAR(1)
              || COALESCE(NEW.CM_TCM_CLI, '') || ASCII_CHAR(1) || COALESCE(NEW.CM_FAX_CLI, '') || ASCII_CHAR(1)
              || COALESCE(NEW.CM_RAD_CLI, ''))
      MATCHING (CM_COD_CLI);
END^
SET TERM ; ^
