-- The older payments are looked up by the order and the sale they paid while the invoice
-- migration moves each document, and a customer's portfolio invoice by the customer: without
-- these every document would read the whole payment or invoice table. Made only when no index
-- of that name exists.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'TAB_PGT_VND_IDX_OS')) THEN
    EXECUTE STATEMENT 'CREATE INDEX TAB_PGT_VND_IDX_OS ON TAB_PGT_VND (CM_COD_OS)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'TAB_PGT_VND_IDX_VND')) THEN
    EXECUTE STATEMENT 'CREATE INDEX TAB_PGT_VND_IDX_VND ON TAB_PGT_VND (CM_COD_VND)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'TAB_FATURA_IDX_CLI')) THEN
    EXECUTE STATEMENT 'CREATE INDEX TAB_FATURA_IDX_CLI ON TAB_FATURA (CM_COD_CLI)';
END^
SET TERM ; ^
