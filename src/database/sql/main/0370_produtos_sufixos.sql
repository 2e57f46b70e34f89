-- The product finder's "Tem" search looks for the typed text anywhere in the description and the
-- six codes, which no index on those columns can serve: a rare text read the whole catalogue.
-- A literal run of the text without blanks can only lie inside one word of a column, so it is a
-- prefix of one of that word's suffixes. Every suffix of every word of the seven columns, cut to
-- ten characters and of three or more, is kept here with the product's code; a run is looked up
-- with STARTING WITH and only those products go through the exact LIKE.
CREATE TABLE TAB_PROD_SUF (
  CM_SUF VARCHAR(10) NOT NULL,
  CM_COD_EST INTEGER NOT NULL,
  CONSTRAINT PK_PROD_SUF PRIMARY KEY (CM_SUF, CM_COD_EST)
);
SET TERM ^ ;
-- The suffixes of the words of one text (words are what lies between blanks).
CREATE OR ALTER PROCEDURE PROD_SUFIXOS (TEXTO VARCHAR(254))
RETURNS (CM_SUF VARCHAR(10))
AS
  DECLARE I INTEGER;
  DECLARE N INTEGER;
  DECLARE P INTEGER;
BEGIN
  I = 1;
  N = CHAR_LENGTH(COALESCE(TEXTO, ''));
  WHILE (I <= N - 2) DO
  BEGIN
    CM_SUF = SUBSTRING(TEXTO FROM I FOR 10);
    P = POSITION(' ' IN CM_SUF);
    IF (P > 0) THEN
      CM_SUF = SUBSTRING(CM_SUF FROM 1 FOR P - 1);
    IF (CHAR_LENGTH(CM_SUF) >= 3) THEN
      SUSPEND;
    I = I + 1;
  END
END^

-- The suffixes of a product's seven searched columns.
CREATE OR ALTER PROCEDURE PROD_SUFIXOS_DE (DES VARCHAR(120), ORG VARCHAR(50), AUT VARCHAR(50), FAB VARCHAR(50),
                                          AUT_LMP VARCHAR(50), FAB_LMP VARCHAR(50), BAR VARCHAR(254))
RETURNS (CM_SUF VARCHAR(10))
AS
BEGIN
  FOR SELECT CM_SUF FROM PROD_SUFIXOS(:DES) UNION ALL SELECT CM_SUF FROM PROD_SUFIXOS(:ORG)
      UNION ALL SELECT CM_SUF FROM PROD_SUFIXOS(:AUT) UNION ALL SELECT CM_SUF FROM PROD_SUFIXOS(:FAB)
      UNION ALL SELECT CM_SUF FROM PROD_SUFIXOS(:AUT_LMP) UNION ALL SELECT CM_SUF FROM PROD_SUFIXOS(:FAB_LMP)
      UNION ALL SELECT CM_SUF FROM PROD_SUFIXOS(:BAR)
      INTO :CM_SUF DO
    SUSPEND;
END^

-- Kept by the database itself, so every writer of TAB_CAD_PROD (the registers, imports, the
-- markup window, plain SQL) keeps the suffixes right. A suffix found in two columns, or twice in
-- one, is kept once; a change removes every old suffix before writing the new ones. The rows
-- are reached through the key, so no second index on the code is needed.
CREATE TRIGGER TAB_CAD_PROD_SUF_AIUD FOR TAB_CAD_PROD ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE SUF VARCHAR(10);
BEGIN
  IF (UPDATING) THEN
  BEGIN
    -- Stock moves and price changes leave the searched columns alone.
    IF (NEW.CM_COD_EST IS NOT DISTINCT FROM OLD.CM_COD_EST AND NEW.CM_DES_PROD IS NOT DISTINCT FROM OLD.CM_DES_PROD
        AND NEW.CM_COD_ORG IS NOT DISTINCT FROM OLD.CM_COD_ORG AND NEW.CM_COD_AUT IS NOT DISTINCT FROM OLD.CM_COD_AUT
        AND NEW.CM_COD_FOR IS NOT DISTINCT FROM OLD.CM_COD_FOR AND NEW.CM_COD_AUT_LMP IS NOT DISTINCT FROM OLD.CM_COD_AUT_LMP
        AND NEW.CM_COD_FOR_LMP IS NOT DISTINCT FROM OLD.CM_COD_FOR_LMP AND NEW.CM_COD_BAR IS NOT DISTINCT FROM OLD.CM_COD_BAR) THEN
      EXIT;
  END
  IF (UPDATING OR DELETING) THEN
    FOR SELECT CM_SUF FROM PROD_SUFIXOS_DE(OLD.CM_DES_PROD, OLD.CM_COD_ORG, OLD.CM_COD_AUT, OLD.CM_COD_FOR,
                                           OLD.CM_COD_AUT_LMP, OLD.CM_COD_FOR_LMP, OLD.CM_COD_BAR) INTO :SUF DO
      DELETE FROM TAB_PROD_SUF WHERE CM_SUF = :SUF AND CM_COD_EST = OLD.CM_COD_EST;
  IF (INSERTING OR UPDATING) THEN
    FOR SELECT CM_SUF FROM PROD_SUFIXOS_DE(NEW.CM_DES_PROD, NEW.CM_COD_ORG, NEW.CM_COD_AUT, NEW.CM_COD_FOR,
                                           NEW.CM_COD_AUT_LMP, NEW.CM_COD_FOR_LMP, NEW.CM_COD_BAR) INTO :SUF DO
      UPDATE OR INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) VALUES (:SUF, NEW.CM_COD_EST) MATCHING (CM_SUF, CM_COD_EST);
END^

-- Every suffix of every product, for filling the table at once (written grouped by suffix).
CREATE OR ALTER PROCEDURE PROD_SUFIXOS_TODOS
RETURNS (CM_SUF VARCHAR(10), CM_COD_EST INTEGER)
AS
  DECLARE DES VARCHAR(120);
  DECLARE ORG VARCHAR(50);
  DECLARE AUT VARCHAR(50);
  DECLARE FAB VARCHAR(50);
  DECLARE AUT_LMP VARCHAR(50);
  DECLARE FAB_LMP VARCHAR(50);
  DECLARE BAR VARCHAR(254);
BEGIN
  FOR SELECT CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_COD_AUT, CM_COD_FOR, CM_COD_AUT_LMP, CM_COD_FOR_LMP, CM_COD_BAR
      FROM TAB_CAD_PROD INTO :CM_COD_EST, :DES, :ORG, :AUT, :FAB, :AUT_LMP, :FAB_LMP, :BAR DO
    FOR SELECT CM_SUF FROM PROD_SUFIXOS_DE(:DES, :ORG, :AUT, :FAB, :AUT_LMP, :FAB_LMP, :BAR) INTO :CM_SUF DO
      SUSPEND;
END^
SET TERM ; ^
