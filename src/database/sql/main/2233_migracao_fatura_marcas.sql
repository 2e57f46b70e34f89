-- What the move of an older database into the invoice model has already done, one row per unit
-- of work (a document turned into an invoice item, a sale item's cancelled quantity applied, a
-- return copied, an instalment copied, a register closed), written in the same transaction as the
-- work itself: a run stopped halfway skips what is marked and never doubles a row. A database
-- made in the invoice model has nothing to move and leaves it empty.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_MIGRA_FATURA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_MIGRA_FATURA (
      CM_PASSO VARCHAR(31) NOT NULL,
      CM_CHAVE INTEGER NOT NULL,
      CM_DAT_HOR TIMESTAMP,
      CONSTRAINT PK_MIGRA_FATURA PRIMARY KEY (CM_PASSO, CM_CHAVE))';
END^
SET TERM ; ^
