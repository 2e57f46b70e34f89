-- The purchase vouchers a portfolio recalculation gave for an overpaid portfolio invoice, each
-- against that invoice: the excess already given back is taken off the balance, so a later
-- recalculation of the same invoice gives no second voucher for it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_VALE_CARTEIRA')) THEN
  BEGIN
    EXECUTE STATEMENT 'CREATE TABLE TAB_VALE_CARTEIRA (
      CM_COD_VALE_COMPRA INTEGER NOT NULL PRIMARY KEY,
      CM_COD_FATURA INTEGER NOT NULL,
      CM_VALOR NUMERIC(18,2))';
    EXECUTE STATEMENT 'CREATE INDEX IDX_VALE_CARTEIRA_FAT ON TAB_VALE_CARTEIRA (CM_COD_FATURA)';
  END
END^
SET TERM ; ^
