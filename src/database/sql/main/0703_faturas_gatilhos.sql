-- Deleting an invoice takes its documents and its payments with it. An invoice key of 0 or below
-- is none: rows with such a key belong to no invoice.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_FATURA_BD0 FOR TAB_FATURA ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  IF (OLD.CM_COD_FATURA > 0) THEN
  BEGIN
    DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = OLD.CM_COD_FATURA;
    DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = OLD.CM_COD_FATURA;
  END
END^

-- A document leaving an invoice (other than a deposit invoice) goes back to the customer's
-- portfolio when it came from there, else to the open documents; one sent to the cash stays there.
-- The item is still a row of its invoice while this runs, and the order's status guard keeps the
-- old status against the full words then: the short forms are what that guard lets through and
-- stores in full, so the document really goes back (the full words left it "FATURADA" on no
-- invoice at all). Sales get the short forms once their own guard exists to expand them.
CREATE OR ALTER TRIGGER TAB_ITENS_FATURA_BD0 FOR TAB_ITENS_FATURA ACTIVE BEFORE DELETE POSITION 0 AS
  DECLARE VARIABLE ITEMFATURA INTEGER;
  DECLARE VARIABLE CARTEIRA SMALLINT;
BEGIN
  SELECT COUNT(*) FROM TAB_FATURA
   WHERE CM_COD_FATURA = OLD.CM_COD_FATURA
     AND COALESCE(NULLIF(TRIM(CM_TIPO_FATURA), ''), 'NORMAL') <> 'SINAL'
    INTO :ITEMFATURA;
  IF (ITEMFATURA > 0) THEN
  BEGIN
    CARTEIRA = IIF(COALESCE(NULLIF(TRIM(OLD.CM_CART_ERA), ''), 'N') = 'S', 1, 0);
    IF (OLD.CM_COD_OS > 0) THEN
      UPDATE TAB_CAD_OS SET CM_STA_TUS = IIF(:CARTEIRA = 1, 'CART', 'ABERTO')
       WHERE CM_COD_OS = OLD.CM_COD_OS AND CM_STA_TUS IS DISTINCT FROM 'CAIXA';
    IF (OLD.CM_COD_VND > 0) THEN
    BEGIN
      IF (EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TAB_VND_BAL_BU1')) THEN
        UPDATE TAB_VND_BAL SET CM_STA_TUS = IIF(:CARTEIRA = 1, 'CART', 'ABERTO')
         WHERE CM_COD_VND = OLD.CM_COD_VND AND CM_STA_TUS IS DISTINCT FROM 'CAIXA';
      ELSE
        UPDATE TAB_VND_BAL SET CM_STA_TUS = IIF(:CARTEIRA = 1, 'CARTEIRA', 'EM ABERTO')
         WHERE CM_COD_VND = OLD.CM_COD_VND AND CM_STA_TUS IS DISTINCT FROM 'CAIXA';
    END
  END
END^
SET TERM ; ^
