-- An entry line whose product was registered, in the same transaction, with the line's quantity
-- already in its counters (the supplier XML import registers thousands of new products that way,
-- each row written once instead of inserted and then updated once for each of its lines) names
-- that product in the transaction's ESTOQUE_JA_NO_PRODUTO just before its insert, and the writer
-- clears it after: such a line does not move the stock a second time. Every other line, and every
-- later update or delete of any line, moves the stock as before.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_ITE_NF_AI0 FOR TAB_ITE_NF ACTIVE AFTER INSERT POSITION 0 AS
BEGIN
  IF (NEW.CM_COD_EST IS NOT NULL
      AND RDB$GET_CONTEXT('USER_TRANSACTION', 'ESTOQUE_JA_NO_PRODUTO') = CAST(NEW.CM_COD_EST AS VARCHAR(12))) THEN
    EXIT;
  EXECUTE PROCEDURE MOVE_ESTOQUE_ENTRADA (NEW.CM_COD_EST, NEW.CM_QTD_PEC, 1);
END^
SET TERM ; ^
