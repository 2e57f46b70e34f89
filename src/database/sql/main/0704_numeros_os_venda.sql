-- The service-order and sale numbers of an invoice as one text ("OS:12,15 VENDA:301"), which the
-- finance entries of its payments, the receivables lists and the cash reports show. Each list
-- stops growing once it holds 400 characters, so both fit in the 1000 the text holds. The
-- settings window remakes it with each order's plate ("OS:12/ABC1234") and back; the comment
-- after AS tells it which of the two is in place, so keep it and the text as TConfig writes it.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE NUMEROS_OS_VENDA (CODFATURA INTEGER)
RETURNS (NUMEROS VARCHAR(1000))
AS
/* NUMEROS_OS_VENDA SEM PLACA */
DECLARE VARIABLE RESULT VARCHAR(1000);
DECLARE VARIABLE RESULT2 VARCHAR(1000);
DECLARE VARIABLE TEMP VARCHAR(15);
DECLARE VARIABLE PEDACO VARCHAR(30);
BEGIN
  RESULT = NULL;
  RESULT2 = NULL;
  FOR SELECT CAST(OS.CM_NUM_OS AS VARCHAR(15))
      FROM TAB_ITENS_FATURA IT
      JOIN TAB_CAD_OS OS ON OS.CM_COD_OS = IT.CM_COD_OS
      WHERE IT.CM_COD_FATURA = :CODFATURA
      ORDER BY OS.CM_NUM_OS
      INTO :TEMP
  DO
  BEGIN
    PEDACO = COALESCE(TEMP, '');
    IF (RESULT IS NULL) THEN
      RESULT = 'OS:' || PEDACO;
    ELSE IF (CHAR_LENGTH(RESULT) < 400) THEN
      RESULT = RESULT || ',' || PEDACO;
  END
  FOR SELECT CAST(V.CM_NUM_ORC AS VARCHAR(15))
      FROM TAB_ITENS_FATURA IT
      JOIN TAB_VND_BAL V ON V.CM_COD_VND = IT.CM_COD_VND
      WHERE IT.CM_COD_FATURA = :CODFATURA
      ORDER BY V.CM_NUM_ORC
      INTO :TEMP
  DO
  BEGIN
    PEDACO = COALESCE(TEMP, '');
    IF (RESULT2 IS NULL) THEN
      RESULT2 = ' VENDA:' || PEDACO;
    ELSE IF (CHAR_LENGTH(RESULT2) < 400) THEN
      RESULT2 = RESULT2 || ',' || PEDACO;
  END
  NUMEROS = SUBSTRING(TRIM(COALESCE(RESULT, '') || COALESCE(RESULT2, '')) FROM 1 FOR 1000);
  SUSPEND;
END^
SET TERM ; ^
