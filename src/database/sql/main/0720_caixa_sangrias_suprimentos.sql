-- The bleeds and supplies of the cash registers, and the register that sent a counter sale to the
-- customer's portfolio (the service orders have had it from the start). Keys are plain integers
-- served by the schema run's generators.

-- One bleed: money taken out of a register during the day, at its closing or by the automatic
-- cash desk. CM_VAL_CSG is added into the receipt's total; the program writes 0.
CREATE TABLE TAB_CAD_SGR (
  CM_COD_SGR INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CXA INTEGER,
  CM_COD_USR INTEGER,
  CM_VAL_DIN NUMERIC(18,2),
  CM_VAL_CAR NUMERIC(18,2),
  CM_VAL_CHQ NUMERIC(18,2),
  CM_VAL_CSG NUMERIC(18,2),
  CM_DAT_SGR TIMESTAMP,
  CM_OBS VARCHAR(100)
);

-- One supply: money put into a register, with the cash payment row written with it
-- (CM_COD_PGT_VND) and the account it came from.
CREATE TABLE TAB_REF_CXA (
  CM_COD_REF INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CXA INTEGER,
  CM_VAL_REF NUMERIC(18,2),
  CM_DAT_REF TIMESTAMP,
  CM_COD_USR INTEGER,
  CM_COD_PGT_VND INTEGER,
  CM_COD_BCO INTEGER
);

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TAB_VND_BAL' AND RDB$FIELD_NAME = 'CM_CAIXA_CARTEIRA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_VND_BAL ADD CM_CAIXA_CARTEIRA INTEGER DEFAULT -1';
END^
SET TERM ; ^
