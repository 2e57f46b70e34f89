-- A cancelled Siappa note leaves its order as the other families' do, through the same procedure:
-- Siappa keeps the note's number in CM_RET_NUMERO (the number the order was given). FGMAISS keeps
-- no note number and never writes one on the order, so it has nothing to clear.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_RPS_SIAPPA_OS_CANC FOR TAB_RPS_SIAPPA ACTIVE AFTER UPDATE POSITION 20 AS
BEGIN
  IF (TRIM(NEW.CM_SITU_RPS) = 'CA' AND TRIM(OLD.CM_SITU_RPS) IS DISTINCT FROM 'CA') THEN
    EXECUTE PROCEDURE NFSE_CANCELADA_SAI_DA_ORDEM NEW.CM_COD_OS, CAST(NEW.CM_RET_NUMERO AS VARCHAR(40));
END^
SET TERM ; ^
-- The orders whose only Siappa note of that number was cancelled before: the same, once.
UPDATE TAB_CAD_OS O SET CM_NUM_NF = NULL
WHERE EXISTS (SELECT 1 FROM TAB_RPS_SIAPPA R
              WHERE R.CM_COD_OS = O.CM_COD_OS AND CAST(R.CM_RET_NUMERO AS VARCHAR(40)) = TRIM(O.CM_NUM_NF)
              HAVING MIN(IIF(TRIM(R.CM_SITU_RPS) = 'CA', 1, 0)) = 1);
