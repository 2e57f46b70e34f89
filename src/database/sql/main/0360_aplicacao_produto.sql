-- APLICACAO: a product's free application lines (TAB_APLICACAO_PROD) joined into one text, as the
-- product lists show it. Lines of one character or less are left out; a line goes in only while
-- the trimmed text so far and the trimmed line stay under 1995 characters, so a long line is
-- skipped and a later, shorter one may still fit. Null when no line went in.
-- A line is appended as written; one whose blanks would carry the text past its 2000 characters
-- is skipped too, instead of failing the whole list it is read for.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE APLICACAO (CODEST INTEGER)
RETURNS (RESULT VARCHAR(2000))
AS
DECLARE VARIABLE TEXTO VARCHAR(2000);
DECLARE VARIABLE SOMA INTEGER;
BEGIN
  RESULT = NULL;
  FOR SELECT COALESCE(CM_DESCRICAO, '') FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = :CODEST INTO :TEXTO DO
  BEGIN
    IF (CHAR_LENGTH(TEXTO) > 1) THEN
    BEGIN
      SOMA = CHAR_LENGTH(TRIM(COALESCE(RESULT, ''))) + CHAR_LENGTH(TRIM(TEXTO));
      IF (SOMA < 1995) THEN
      BEGIN
        IF (RESULT IS NULL) THEN
          RESULT = TEXTO;
        ELSE IF (CHAR_LENGTH(RESULT) + 2 + CHAR_LENGTH(TEXTO) <= 2000) THEN
          RESULT = RESULT || ', ' || TEXTO;
      END
    END
  END
  SUSPEND;
END^
SET TERM ; ^
