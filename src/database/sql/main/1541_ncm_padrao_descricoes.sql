-- The standard NCM of a group keeps the group's and the subgroup's names as they were when it was
-- saved; a column another script added already is left as it is.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE PROCEDURE ADICIONA (COLUNA VARCHAR(31), TIPO VARCHAR(20)) AS
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'TAB_NCM_PDR' AND RDB$FIELD_NAME = :COLUNA)) THEN
      EXECUTE STATEMENT 'ALTER TABLE TAB_NCM_PDR ADD ' || COLUNA || ' ' || TIPO;
  END
BEGIN
  EXECUTE PROCEDURE ADICIONA('CM_DES_GRP', 'VARCHAR(50)');
  EXECUTE PROCEDURE ADICIONA('CM_DES_SUB', 'VARCHAR(50)');
END^
SET TERM ; ^
