-- A kit's name may not repeat, compared in capitals. The register's check before the post let
-- two stations that checked at the same moment both store; the key column (next scripts) under a
-- unique index holds the rule in the database. Added only when missing: a database brought from
-- the older program may hold the kit tables already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TAB_CAD_KIT' AND RDB$FIELD_NAME = 'CM_NOM_KIT_CHV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_CAD_KIT ADD CM_NOM_KIT_CHV VARCHAR(50)';
END^
SET TERM ; ^
