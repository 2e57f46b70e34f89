-- Stock counters kept by the counter-sale lines, through the same MOVE_ESTOQUE_LINHA as the
-- order lines: "RS" (a sale still open) reserves, "VD" (a sale that left "EM ABERTO") and "MA"
-- (a manual exit) take out, "OC" (a quote or a cancelled sale) and any other kind do nothing.
-- BU0 undoes the old line and AU0 applies the new one only when kind, quantity or product
-- changed, as on the order lines: the sale header rewrites its lines on every save, and an
-- unchanged line must not lock its product row. A reservation applied by an update sets the
-- available quantity from on hand minus reserved, which puts a drifted counter right.
SET TERM ^ ;
CREATE OR ALTER FUNCTION EFEITO_ITEM_VENDA (TIPO VARCHAR(2)) RETURNS VARCHAR(1) AS
BEGIN
  RETURN CASE WHEN TIPO IN ('VD', 'MA') THEN 'S' WHEN TIPO = 'RS' THEN 'R' END;
END^

CREATE OR ALTER TRIGGER TAB_ITE_VND_AI0 FOR TAB_ITE_VND ACTIVE AFTER INSERT POSITION 0 AS
BEGIN
  EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (NEW.CM_COD_EST, NEW.CM_QTD_ITE, EFEITO_ITEM_VENDA(NEW.CM_TIP), 1);
END^

CREATE OR ALTER TRIGGER TAB_ITE_VND_BU0 FOR TAB_ITE_VND ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (NEW.CM_TIP IS DISTINCT FROM OLD.CM_TIP OR NEW.CM_QTD_ITE IS DISTINCT FROM OLD.CM_QTD_ITE
      OR NEW.CM_COD_EST IS DISTINCT FROM OLD.CM_COD_EST) THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (OLD.CM_COD_EST, OLD.CM_QTD_ITE, EFEITO_ITEM_VENDA(OLD.CM_TIP), -1);
END^

CREATE OR ALTER TRIGGER TAB_ITE_VND_AU0 FOR TAB_ITE_VND ACTIVE AFTER UPDATE POSITION 0 AS
BEGIN
  IF (NEW.CM_TIP IS DISTINCT FROM OLD.CM_TIP OR NEW.CM_QTD_ITE IS DISTINCT FROM OLD.CM_QTD_ITE
      OR NEW.CM_COD_EST IS DISTINCT FROM OLD.CM_COD_EST) THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (NEW.CM_COD_EST, NEW.CM_QTD_ITE, EFEITO_ITEM_VENDA(NEW.CM_TIP), 1, 1);
END^

CREATE OR ALTER TRIGGER TAB_ITE_VND_BD0 FOR TAB_ITE_VND ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (OLD.CM_COD_EST, OLD.CM_QTD_ITE, EFEITO_ITEM_VENDA(OLD.CM_TIP), -1);
END^

-- The sale's status gives the kind of all its lines after every save of the header: open sales
-- reserve, quotes and cancelled sales hold nothing, sales sent on take out at the sale's date.
-- Manual exits have no sale and are never touched. Only lines whose kind or date would change
-- are written, so saving a header twice touches no row.
CREATE OR ALTER TRIGGER TAB_VND_BAL_AU0 FOR TAB_VND_BAL ACTIVE AFTER UPDATE POSITION 0 AS
  DECLARE TIPO VARCHAR(2);
BEGIN
  TIPO = CASE
           WHEN NEW.CM_STA_TUS = 'EM ABERTO' AND NEW.CM_TIPO = 'VENDA' THEN 'RS'
           WHEN NEW.CM_STA_TUS = 'EM ABERTO' THEN 'OC'
           WHEN NEW.CM_STA_TUS IN ('CARTEIRA', 'CAIXA', 'FATURADA', 'QUITADA') THEN 'VD'
           WHEN NEW.CM_STA_TUS = 'CANCELADA' THEN 'OC'
         END;
  IF (TIPO IS NULL) THEN
    EXIT;
  IF (TIPO = 'VD') THEN
    UPDATE TAB_ITE_VND SET CM_TIP = 'VD', CM_DAT_SAI = NEW.CM_DAT_VND
    WHERE CM_COD_VND = NEW.CM_COD_VND
      AND (CM_TIP IS DISTINCT FROM 'VD' OR CM_DAT_SAI IS DISTINCT FROM NEW.CM_DAT_VND);
  ELSE
    UPDATE TAB_ITE_VND SET CM_TIP = :TIPO
    WHERE CM_COD_VND = NEW.CM_COD_VND AND CM_TIP IS DISTINCT FROM :TIPO;
END^
SET TERM ; ^
