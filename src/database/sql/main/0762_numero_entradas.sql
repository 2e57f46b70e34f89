-- The numbers of the purchase entries a supplier payment covers (TAB_CTR_NF_PGT_FORNEC), in the
-- order they were entered, joined by commas; entries without a number are left out and a long
-- list stops before passing the 1000 characters the text holds instead of failing. Selectable:
-- SELECT NUMEROS FROM NUMERO_ENTRADAS(:CODPGT).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE NUMERO_ENTRADAS (CODPGT INTEGER)
RETURNS (NUMEROS VARCHAR(1000))
AS
  DECLARE VARIABLE NUMERO VARCHAR(50);
  DECLARE VARIABLE RESULTADO VARCHAR(1000);
BEGIN
  RESULTADO = '';
  FOR SELECT TRIM(NF.CM_NR_NF)
        FROM TAB_CTR_NF_PGT_FORNEC C
        JOIN TAB_CAD_NF NF ON NF.CM_COD_NF = C.CM_COD_NF
       WHERE C.CM_COD_PGT_FOR = :CODPGT
       ORDER BY NF.CM_COD_NF, C.CM_COD_CTR_PGT_FORNEC
        INTO :NUMERO
  DO
  BEGIN
    IF (COALESCE(NUMERO, '') <> '') THEN
    BEGIN
      IF (RESULTADO = '') THEN
        RESULTADO = NUMERO;
      ELSE IF (CHAR_LENGTH(RESULTADO) + 1 + CHAR_LENGTH(NUMERO) > 1000) THEN
        LEAVE;
      ELSE
        RESULTADO = RESULTADO || ',' || NUMERO;
    END
  END
  NUMEROS = RESULTADO;
  SUSPEND;
END^
SET TERM ; ^
