-- Three settings columns that the main module once added with ALTER TABLE when it first read
-- the row: the mail sender, the printing notice and the paid-slip notice. Stations reaching the
-- row together on a new database then changed the table at the same moment, and all but one
-- were refused. A database that got them that way keeps them as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE PROCEDURE ADICIONA (COLUNA VARCHAR(31), TIPO VARCHAR(20)) AS
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'TAB_CON_FIG' AND RDB$FIELD_NAME = :COLUNA)) THEN
      EXECUTE STATEMENT 'ALTER TABLE TAB_CON_FIG ADD ' || COLUNA || ' ' || TIPO;
  END
BEGIN
  EXECUTE PROCEDURE ADICIONA('CM_MAIL_FROM', 'VARCHAR(3)');
  EXECUTE PROCEDURE ADICIONA('CM_INF_IMP', 'VARCHAR(5)');
  EXECUTE PROCEDURE ADICIONA('CM_BLT_CART_PGO', 'VARCHAR(5)');
END^
SET TERM ; ^
