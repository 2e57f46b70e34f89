-- The rules the database keeps on a sale or quote row.
CREATE OR ALTER EXCEPTION EX_NOT_DELETE_VND 'Nao e possivel excluir uma venda com itens';

SET TERM ^ ;
-- A sale on an invoice other than a deposit ("SINAL") invoice cannot be moved back to
-- "CARTEIRA", "EM ABERTO" or "CAIXA": the old status stays, with no error. Callers that must move
-- it back (its invoice item removed) write the short forms "CART", "ABERTO" or "CAIX", which are
-- stored in full whatever the old status was.
CREATE OR ALTER TRIGGER TAB_VND_BAL_BU1 FOR TAB_VND_BAL ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (NEW.CM_STA_TUS IS DISTINCT FROM OLD.CM_STA_TUS) THEN
  BEGIN
    IF (NEW.CM_STA_TUS IN ('CARTEIRA', 'EM ABERTO', 'CAIXA')
        AND EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I
                    JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA
                    WHERE I.CM_COD_VND = NEW.CM_COD_VND
                      AND COALESCE(NULLIF(TRIM(F.CM_TIPO_FATURA), ''), 'NORMAL') <> 'SINAL')) THEN
      NEW.CM_STA_TUS = OLD.CM_STA_TUS;
    IF (NEW.CM_STA_TUS = 'CART') THEN
      NEW.CM_STA_TUS = 'CARTEIRA';
    ELSE IF (NEW.CM_STA_TUS = 'ABERTO') THEN
      NEW.CM_STA_TUS = 'EM ABERTO';
    ELSE IF (NEW.CM_STA_TUS = 'CAIX') THEN
      NEW.CM_STA_TUS = 'CAIXA';
  END
END^

-- A quote becomes a sale once and never goes back.
CREATE OR ALTER TRIGGER TAB_VND_BAL_BU3 FOR TAB_VND_BAL ACTIVE BEFORE UPDATE POSITION 3 AS
BEGIN
  IF (OLD.CM_TIPO = 'VENDA') THEN
    NEW.CM_TIPO = 'VENDA';
END^

-- Deleting a sale removes its sale-level commission rows.
CREATE OR ALTER TRIGGER TAB_VND_BAL_BD0 FOR TAB_VND_BAL ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM TAB_COMISSOES
   WHERE CM_COD_OS = -1 AND CM_COD_VND = OLD.CM_COD_VND AND CM_COD_PK = OLD.CM_COD_VND;
END^

-- A sale whose lines or supplies still hold stock (reserved or taken out) is never deleted: its
-- rows go first, so their stock comes back, and a supply row cannot be left holding a reservation
-- no document shows.
CREATE OR ALTER TRIGGER TAB_VND_BAL_BD2 FOR TAB_VND_BAL ACTIVE BEFORE DELETE POSITION 2 AS
BEGIN
  IF (EXISTS (SELECT 1 FROM TAB_ITE_VND WHERE CM_COD_VND = OLD.CM_COD_VND AND CM_TIP IN ('VD', 'RS'))
      OR EXISTS (SELECT 1 FROM TAB_INSUMO_VND WHERE CM_COD_VND = OLD.CM_COD_VND AND CM_TIPO IN ('VD', 'RS'))) THEN
    EXCEPTION EX_NOT_DELETE_VND;
END^
SET TERM ; ^
