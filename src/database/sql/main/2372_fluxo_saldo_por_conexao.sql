-- TAB_FLUXO_SALDO kept folded as the rows come: each connection adds a change's difference into a
-- row of its own per month (CM_CONEXAO its attachment), made at its first change of that month,
-- so a posting neither waits for nor meets another station's (no two connections write one row)
-- and the rows grow with the connections, not with the payments. FLUXO_SALDO_COMPACTA folds the
-- rows of connections gone, and its own connection's, into one row per month (CM_CONEXAO empty);
-- another live connection's row is left to it, so a fold never takes a row from under another
-- station's posting (a connection runs one unit of work at a time: its own row is never being
-- written while it folds). Rows written before (one per change, CM_CONEXAO empty) fold as they
-- did.
ALTER TABLE TAB_FLUXO_SALDO ADD CM_CONEXAO BIGINT;

SET TERM ^ ;
CREATE OR ALTER PROCEDURE FLUXO_SALDO_ANOTA (VISAO CHAR(1), BCO INTEGER, DIA DATE, ENTRA NUMERIC(18,2), SAI NUMERIC(18,2))
AS
DECLARE VARIABLE M DATE;
BEGIN
  IF (DIA IS NULL OR BCO IS NULL OR (COALESCE(ENTRA, 0) = 0 AND COALESCE(SAI, 0) = 0)) THEN
    EXIT;
  M = DATEADD(1 - EXTRACT(DAY FROM :DIA) DAY TO :DIA);
  UPDATE TAB_FLUXO_SALDO SET CM_ENTRA = CM_ENTRA + COALESCE(:ENTRA, 0), CM_SAI = CM_SAI + COALESCE(:SAI, 0)
  WHERE CM_VISAO = :VISAO AND CM_COD_BCO = :BCO AND CM_MES = :M AND CM_CONEXAO = CURRENT_CONNECTION;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO TAB_FLUXO_SALDO (CM_VISAO, CM_COD_BCO, CM_MES, CM_ENTRA, CM_SAI, CM_CONEXAO)
    VALUES (:VISAO, :BCO, :M, COALESCE(:ENTRA, 0), COALESCE(:SAI, 0), CURRENT_CONNECTION);
END^

-- Each month's rows of connections gone (and of this one) folded into one: a row is added up as it is deleted, so
-- a row another station commits meanwhile is either in the sum and gone or left as it was. Two
-- stations folding at once meet on a deleted row and one gives up (its transaction undone,
-- nothing lost). JUNTADOS: the months folded.
CREATE OR ALTER PROCEDURE FLUXO_SALDO_COMPACTA
RETURNS (JUNTADOS INTEGER)
AS
DECLARE VARIABLE V CHAR(1);
DECLARE VARIABLE B INTEGER;
DECLARE VARIABLE M DATE;
DECLARE VARIABLE E NUMERIC(18,2);
DECLARE VARIABLE S NUMERIC(18,2);
DECLARE VARIABLE TE NUMERIC(18,2);
DECLARE VARIABLE TS NUMERIC(18,2);
BEGIN
  JUNTADOS = 0;
  FOR SELECT CM_VISAO, CM_COD_BCO, CM_MES FROM TAB_FLUXO_SALDO F
      WHERE F.CM_CONEXAO IS NULL OR F.CM_CONEXAO = CURRENT_CONNECTION
        OR NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = F.CM_CONEXAO)
      GROUP BY CM_VISAO, CM_COD_BCO, CM_MES HAVING COUNT(*) > 1 OR MAX(CM_CONEXAO) IS NOT NULL
      INTO :V, :B, :M DO
  BEGIN
    TE = 0;
    TS = 0;
    FOR SELECT CM_ENTRA, CM_SAI FROM TAB_FLUXO_SALDO F WHERE CM_VISAO = :V AND CM_COD_BCO = :B AND CM_MES = :M
        AND (F.CM_CONEXAO IS NULL OR F.CM_CONEXAO = CURRENT_CONNECTION
        OR NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = F.CM_CONEXAO))
        INTO :E, :S AS CURSOR LINHA DO
    BEGIN
      DELETE FROM TAB_FLUXO_SALDO WHERE CURRENT OF LINHA;
      TE = TE + E;
      TS = TS + S;
    END
    IF (TE <> 0 OR TS <> 0) THEN
      INSERT INTO TAB_FLUXO_SALDO (CM_VISAO, CM_COD_BCO, CM_MES, CM_ENTRA, CM_SAI) VALUES (:V, :B, :M, :TE, :TS);
    JUNTADOS = JUNTADOS + 1;
  END
  SUSPEND;
END^
SET TERM ; ^
