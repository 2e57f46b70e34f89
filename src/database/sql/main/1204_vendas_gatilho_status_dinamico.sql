-- The invoiced sale's status rule reads the invoice tables through a dynamic statement, as the
-- order's does, so the trigger holds no dependency on them: a database can still change or
-- rebuild those tables (the settings window remakes the objects that read them).
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_VND_BAL_BU1 FOR TAB_VND_BAL ACTIVE BEFORE UPDATE POSITION 0 AS
  DECLARE VARIABLE ITENS INTEGER;
BEGIN
  IF (NEW.CM_STA_TUS IS DISTINCT FROM OLD.CM_STA_TUS) THEN
  BEGIN
    IF (NEW.CM_STA_TUS IN ('CARTEIRA', 'EM ABERTO', 'CAIXA')) THEN
    BEGIN
      ITENS = 0;
      IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_ITENS_FATURA')
          AND EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_FATURA')) THEN
        EXECUTE STATEMENT ('SELECT COUNT(*) FROM TAB_ITENS_FATURA I '
                           || 'JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA '
                           || 'WHERE I.CM_COD_VND = ? AND COALESCE(NULLIF(TRIM(F.CM_TIPO_FATURA), ''''), ''NORMAL'') <> ''SINAL''')
          (NEW.CM_COD_VND)
          INTO :ITENS;
      IF (ITENS > 0) THEN
        NEW.CM_STA_TUS = OLD.CM_STA_TUS;
    END
    IF (NEW.CM_STA_TUS = 'CART') THEN
      NEW.CM_STA_TUS = 'CARTEIRA';
    ELSE IF (NEW.CM_STA_TUS = 'ABERTO') THEN
      NEW.CM_STA_TUS = 'EM ABERTO';
    ELSE IF (NEW.CM_STA_TUS = 'CAIX') THEN
      NEW.CM_STA_TUS = 'CAIXA';
  END
END^
SET TERM ; ^
