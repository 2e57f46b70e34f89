-- The counter-sale items keep the product's code and description as sold; deleting or renaming a
-- product writes them (the product triggers and the register's rename copy), so they must be
-- there before any product is deleted. Left alone when another script added them already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_ITE_VND')) THEN
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'TAB_ITE_VND' AND RDB$FIELD_NAME = 'CM_COD_ITE')) THEN
      EXECUTE STATEMENT 'ALTER TABLE TAB_ITE_VND ADD CM_COD_ITE VARCHAR(50)';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'TAB_ITE_VND' AND RDB$FIELD_NAME = 'CM_DES_ITE')) THEN
      EXECUTE STATEMENT 'ALTER TABLE TAB_ITE_VND ADD CM_DES_ITE VARCHAR(120)';
  END
END^
SET TERM ; ^
