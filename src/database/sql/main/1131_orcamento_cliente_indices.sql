-- The budget window reads the lowest and the highest customer-budget number at every opening and
-- walks the budgets by number; with the budgets' numbers among the orders' own, the number
-- indexes alone would walk past every order. These two, by kind then number, reach the budgets'
-- ends directly (made only when missing).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CAD_OS_TIP_NUM')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_CAD_OS_TIP_NUM ON TAB_CAD_OS (CM_TIP, CM_NUM_OS)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CAD_OS_TIP_NUM_DESC')) THEN
    EXECUTE STATEMENT 'CREATE DESCENDING INDEX IDX_CAD_OS_TIP_NUM_DESC ON TAB_CAD_OS (CM_TIP, CM_NUM_OS)';
END^
SET TERM ; ^
