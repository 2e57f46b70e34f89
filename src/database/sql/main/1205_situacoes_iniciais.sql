-- The three situations a shop starts with, usable on every kind of document. A name the shop
-- already has is left as it stands, so running this again, or on a database that named them
-- itself, adds nothing. Keys come from the table's generator where it stands already; on a
-- database whose generator is made at the end of this run, one above the largest key, which the
-- generator is then moved past. A key taken meanwhile by hand is skipped, never doubled.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE NOME VARCHAR(50);
  DECLARE GERADOR VARCHAR(31);
  DECLARE CHAVE INTEGER;
BEGIN
  GERADOR = NULL;
  SELECT FIRST 1 TRIM(G.CM_NOM_GER) FROM TAB_GER_CHV G
    WHERE G.CM_NOM_TAB = 'TAB_SITUACAO' AND G.CM_NOM_CMP = 'CM_COD_SITUACAO'
      AND EXISTS (SELECT 1 FROM RDB$GENERATORS R WHERE TRIM(R.RDB$GENERATOR_NAME) = TRIM(G.CM_NOM_GER))
    INTO :GERADOR;
  -- The name is pasted into a statement: only a plain one.
  IF (GERADOR IS NOT NULL AND GERADOR NOT SIMILAR TO '[A-Z][A-Z0-9_$]*') THEN
    GERADOR = NULL;
  FOR SELECT TRIM(N) FROM (
        SELECT 1 O, 'AGUARDANDO APROVAÇÃO' N FROM RDB$DATABASE
        UNION ALL SELECT 2, 'EM EXECUÇÃO' FROM RDB$DATABASE
        UNION ALL SELECT 3, 'CONCLUÍDO' FROM RDB$DATABASE) ORDER BY O
      INTO :NOME
  DO
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM TAB_SITUACAO WHERE UPPER(TRIM(CM_SITUACAO)) = :NOME)) THEN
    BEGIN
      CHAVE = NULL;
      WHILE (CHAVE IS NULL OR EXISTS (SELECT 1 FROM TAB_SITUACAO WHERE CM_COD_SITUACAO = :CHAVE)) DO
      BEGIN
        IF (GERADOR IS NOT NULL) THEN
          EXECUTE STATEMENT 'SELECT GEN_ID(' || GERADOR || ', 1) FROM RDB$DATABASE' INTO :CHAVE;
        ELSE
          SELECT COALESCE(MAX(CM_COD_SITUACAO), 0) + 1 FROM TAB_SITUACAO INTO :CHAVE;
      END
      INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV)
      VALUES (:CHAVE, :NOME, 'S', 'S', 'S', 'S');
    END
  END
END^
SET TERM ; ^
