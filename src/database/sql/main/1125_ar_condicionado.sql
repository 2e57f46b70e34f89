-- The air-conditioning measurements of a service order or budget (the window "DADOS PARA AR
-- CONDICIONADO"; the order's prints show them in place of the remarks), one row per document.
-- Left alone when another script made the table already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_CAD_AR')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_CAD_AR (
      CM_COD_AR INTEGER NOT NULL PRIMARY KEY,
      CM_COD_OS INTEGER NOT NULL,
      CM_RPM_BAX VARCHAR(50),
      CM_PALT_BAX VARCHAR(50),
      CM_PBAX_BAX VARCHAR(50),
      CM_TDIF_BAX VARCHAR(50),
      CM_TAMB_BAX VARCHAR(50),
      CM_UMI_AMB VARCHAR(50),
      CM_TEM_AR VARCHAR(50),
      CM_QTD_GAS INTEGER,
      CM_CIL_NR INTEGER,
      CM_MAN_FOL INTEGER)';
END^
SET TERM ; ^
