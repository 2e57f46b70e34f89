-- The general finder's equivalents list looks for the typed text anywhere in the equivalent
-- codes ("Tem"), which no index on the column serves: every code was read on every search. As
-- for the products' own columns (TAB_PROD_SUF), every suffix of every word of a code, cut to ten
-- characters and of three or more, is kept here with the code row's key; a run of the text is
-- looked up with STARTING WITH and only those rows go through the exact LIKE. The rows are kept
-- apart from the products' suffixes, whose candidates the main list counts to choose its way.
CREATE TABLE TAB_PROD_EQV_SUF (
  CM_SUF VARCHAR(10) NOT NULL,
  CM_COD_CTR_EQV INTEGER NOT NULL,
  CONSTRAINT PK_PROD_EQV_SUF PRIMARY KEY (CM_SUF, CM_COD_CTR_EQV)
);
SET TERM ^ ;
-- Kept by the database itself, whoever writes the codes. A suffix found twice in one code is kept
-- once; a change removes every old suffix (reached through the key) before writing the new ones.
CREATE TRIGGER TAB_COD_EQV_PROD_SUF_AIUD FOR TAB_COD_EQV_PROD ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE SUF VARCHAR(10);
BEGIN
  IF (UPDATING) THEN
  BEGIN
    IF (NEW.CM_COD_CTR_EQV IS NOT DISTINCT FROM OLD.CM_COD_CTR_EQV AND NEW.CM_COD_EQV IS NOT DISTINCT FROM OLD.CM_COD_EQV) THEN
      EXIT;
  END
  IF (UPDATING OR DELETING) THEN
    FOR SELECT DISTINCT CM_SUF FROM PROD_SUFIXOS(OLD.CM_COD_EQV) INTO :SUF DO
      DELETE FROM TAB_PROD_EQV_SUF WHERE CM_SUF = :SUF AND CM_COD_CTR_EQV = OLD.CM_COD_CTR_EQV;
  IF (INSERTING OR UPDATING) THEN
    FOR SELECT DISTINCT CM_SUF FROM PROD_SUFIXOS(NEW.CM_COD_EQV) INTO :SUF DO
      INSERT INTO TAB_PROD_EQV_SUF (CM_SUF, CM_COD_CTR_EQV) VALUES (:SUF, NEW.CM_COD_CTR_EQV);
END^

-- Every suffix of every code there is, for filling the table at once.
CREATE OR ALTER PROCEDURE PROD_EQV_SUFIXOS_TODOS
RETURNS (CM_SUF VARCHAR(10), CM_COD_CTR_EQV INTEGER)
AS
  DECLARE EQV VARCHAR(100);
BEGIN
  FOR SELECT CM_COD_CTR_EQV, CM_COD_EQV FROM TAB_COD_EQV_PROD INTO :CM_COD_CTR_EQV, :EQV DO
    FOR SELECT CM_SUF FROM PROD_SUFIXOS(:EQV) INTO :CM_SUF DO
      SUSPEND;
END^
SET TERM ; ^
