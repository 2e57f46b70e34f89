-- The balance rules a shop starts with: open are the orders and sales sent to the portfolio and
-- the unsettled bank slips, deposits and planned receipts not yet due; overdue are those kinds
-- past their day. The first rows had every switch off, so no customer ever owed anything; rules a
-- shop has already set (any switch on) are left as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM TAB_CFG_SALDO_CLI WHERE
        'S' IN (CM_PGT_BLT, CM_PGT_PRV, CM_PGT_DEP, CM_PGT_CHQ, CM_PGT_CAR, CM_OS_CAIXA, CM_OS_CARTEIRA,
                CM_OS_ABERTO_COM_SAIDA, CM_OS_ABERTO_SEM_SAIDA, CM_VND_CAIXA, CM_VND_CARTEIRA, CM_VND_ABERTO))) THEN
  BEGIN
    UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_BLT = 'S', CM_PGT_PRV = 'S', CM_PGT_DEP = 'S',
      CM_OS_CARTEIRA = 'S', CM_VND_CARTEIRA = 'S' WHERE CM_TIPO = 'ABE';
    UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_BLT = 'S', CM_PGT_PRV = 'S', CM_PGT_DEP = 'S' WHERE CM_TIPO = 'DEV';
  END
END^
SET TERM ; ^
