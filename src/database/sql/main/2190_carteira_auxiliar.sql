-- The customers whose older portfolio instalments the repair copies into the invoice model:
-- "N" when listed, "S" once copied (the portfolio recalculation reads the same list). A shop's
-- database may have it already from the older program, so it is made only when missing, with
-- the same two columns.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_AUX_CARTEIRA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_AUX_CARTEIRA (CM_COD_CLI INTEGER, CM_AJUSTADO VARCHAR(1))';
END^
SET TERM ; ^
