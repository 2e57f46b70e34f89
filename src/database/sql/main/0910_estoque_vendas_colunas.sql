-- The columns of a counter-sale line that the stock rule reads: its kind (CM_TIP "RS" reserved
-- by an open sale, "VD" taken out, "MA" a manual exit, "OC" no effect), the moment it left stock,
-- the quantity cancelled, the net value and a remark. Left alone where another script added them.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE PROCEDURE ADICIONA (COLUNA VARCHAR(31), TIPO VARCHAR(20)) AS
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'TAB_ITE_VND' AND RDB$FIELD_NAME = :COLUNA)) THEN
      EXECUTE STATEMENT 'ALTER TABLE TAB_ITE_VND ADD ' || COLUNA || ' ' || TIPO;
  END
BEGIN
  EXECUTE PROCEDURE ADICIONA('CM_TIP', 'VARCHAR(2)');
  EXECUTE PROCEDURE ADICIONA('CM_DAT_SAI', 'TIMESTAMP');
  EXECUTE PROCEDURE ADICIONA('CM_QTD_CAN', 'NUMERIC(18,2)');
  EXECUTE PROCEDURE ADICIONA('CM_VAL_LIQ', 'NUMERIC(18,2)');
  EXECUTE PROCEDURE ADICIONA('CM_OBS', 'VARCHAR(254)');
END^
SET TERM ; ^
CREATE INDEX IDX_ITE_VND_EST ON TAB_ITE_VND (CM_COD_EST);
