-- One batch of the finder's queue taken inside the engine: the oldest rows (up to LIMITE) deleted
-- one by one, a row another station's worker took meanwhile passed over. A product queued as new
-- has no suffix rows yet: it goes to TAB_PROD_SUF_PENDENTE, whose rows the caller writes all in
-- one insert in the index's order, without a lookup per suffix. A row with a former text (the
-- product changed or deleted while it waited) has that text's suffixes removed and those of the
-- product as it now stands merged at once, and takes the product out of the pending ones. LIDAS
-- is the rows read, 0 when the queue is empty.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PROD_SUF_FILA_TOMA (LIMITE INTEGER)
RETURNS (LIDAS INTEGER)
AS
  DECLARE CHAVE BIGINT;
  DECLARE COD INTEGER;
  DECLARE DES VARCHAR(120);
  DECLARE ORG VARCHAR(50);
  DECLARE AUT VARCHAR(50);
  DECLARE FAB VARCHAR(50);
  DECLARE AUT_LMP VARCHAR(50);
  DECLARE FAB_LMP VARCHAR(50);
  DECLARE BAR VARCHAR(254);
BEGIN
  LIDAS = 0;
  FOR SELECT FIRST (:LIMITE) CM_COD_FILA, CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_COD_AUT, CM_COD_FOR, CM_COD_AUT_LMP,
             CM_COD_FOR_LMP, CM_COD_BAR
      FROM TAB_PROD_SUF_FILA ORDER BY CM_COD_FILA
      INTO :CHAVE, :COD, :DES, :ORG, :AUT, :FAB, :AUT_LMP, :FAB_LMP, :BAR DO
  BEGIN
    LIDAS = LIDAS + 1;
    DELETE FROM TAB_PROD_SUF_FILA WHERE CM_COD_FILA = :CHAVE;
    IF (ROW_COUNT = 1) THEN
    BEGIN
      IF (DES IS NULL AND ORG IS NULL AND AUT IS NULL AND FAB IS NULL AND AUT_LMP IS NULL AND FAB_LMP IS NULL
          AND BAR IS NULL) THEN
      BEGIN
        IF (NOT EXISTS (SELECT 1 FROM TAB_PROD_SUF_PENDENTE WHERE CM_COD_EST = :COD)) THEN
          INSERT INTO TAB_PROD_SUF_PENDENTE (CM_COD_EST) VALUES (:COD);
      END
      ELSE
      BEGIN
        EXECUTE PROCEDURE PROD_SUF_FILA_REMOVE(:COD, :DES, :ORG, :AUT, :FAB, :AUT_LMP, :FAB_LMP, :BAR);
        DELETE FROM TAB_PROD_SUF_PENDENTE WHERE CM_COD_EST = :COD;
        FOR SELECT CM_DES_PROD, CM_COD_ORG, CM_COD_AUT, CM_COD_FOR, CM_COD_AUT_LMP, CM_COD_FOR_LMP, CM_COD_BAR
            FROM TAB_CAD_PROD WHERE CM_COD_EST = :COD
            INTO :DES, :ORG, :AUT, :FAB, :AUT_LMP, :FAB_LMP, :BAR DO
          MERGE INTO TAB_PROD_SUF T
            USING (SELECT DISTINCT CM_SUF FROM PROD_SUFIXOS_DE(:DES, :ORG, :AUT, :FAB, :AUT_LMP, :FAB_LMP, :BAR)) S
            ON T.CM_SUF = S.CM_SUF AND T.CM_COD_EST = :COD
            WHEN NOT MATCHED THEN INSERT (CM_SUF, CM_COD_EST) VALUES (S.CM_SUF, :COD);
      END
    END
  END
  SUSPEND;
END^
SET TERM ; ^
