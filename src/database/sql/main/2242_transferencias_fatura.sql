-- The invoice of a cash transfer, which the cash migration records; databases made by older
-- programs lack the column.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'TAB_TRANSF' AND RDB$FIELD_NAME = 'CM_COD_FATURA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_TRANSF ADD CM_COD_FATURA INTEGER';
END^
SET TERM ; ^
