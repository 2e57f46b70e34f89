-- A deposit's payments move into the invoice of its document when that invoice goes to receiving,
-- and each keeps the deposit invoice it came from here, so cancelling the invoice hands them back
-- to the deposit instead of deleting them with it; the deposit invoice itself is removed only when
-- receiving concludes. Added only when missing.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TAB_PGT_VND' AND RDB$FIELD_NAME = 'CM_COD_FATURA_SINAL')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_PGT_VND ADD CM_COD_FATURA_SINAL INTEGER';
END^
SET TERM ; ^
