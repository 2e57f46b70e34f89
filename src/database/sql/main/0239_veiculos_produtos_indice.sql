-- A database that had its older-list products table made again after its indexes were added
-- gets back the index by model.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_VEC_PROD_VEC')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_VEC_PROD_VEC ON TAB_VEC_PROD (CM_COD_VEC)';
END^
SET TERM ; ^
