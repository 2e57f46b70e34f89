-- One air-conditioning row per document: two stations opening the window for the same order at
-- once cannot both add one. A table an older program filled with repeated rows keeps going
-- without the index rather than stopping the update.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UK_TAB_CAD_AR_OS')
      AND NOT EXISTS (SELECT CM_COD_OS FROM TAB_CAD_AR GROUP BY CM_COD_OS HAVING COUNT(*) > 1)) THEN
    EXECUTE STATEMENT 'CREATE UNIQUE INDEX UK_TAB_CAD_AR_OS ON TAB_CAD_AR (CM_COD_OS)';
END^
SET TERM ; ^
