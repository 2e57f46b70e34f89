-- Stock counters of TAB_CAD_PROD kept by the entry lines: every row of TAB_ITE_NF, with or
-- without an entry, brings CM_QTD_PEC into stock (entered, on hand and available). No window
-- writes the counters, so a line typed, imported, converted from an order or added by hand moves
-- stock the same way, and a deleted line takes its quantity out again.
--
-- An update undoes the old line in BU0 (old quantity and product) and applies the new one in
-- AU0, so a quantity change moves only the difference and a product change moves the quantity
-- from one product to the other. An update that leaves quantity and product alone (costs, date
-- and supplier stamped on the lines) does not touch the product row, so two stations saving
-- entries of the same product do not collide on it.

SET TERM ^ ;
-- One entry line's effect on its product, SINAL 1 to apply it and -1 to undo it. A line without
-- quantity or on no product changes nothing; a counter still null counts as 0.
CREATE OR ALTER PROCEDURE MOVE_ESTOQUE_ENTRADA (COD_EST INTEGER, QTD NUMERIC(18,2), SINAL SMALLINT)
AS
  DECLARE Q NUMERIC(18,2);
BEGIN
  IF (COD_EST IS NULL OR COD_EST <= 0 OR QTD IS NULL) THEN
    EXIT;
  Q = QTD * SINAL;
  UPDATE TAB_CAD_PROD SET
    CM_ENT_EST = COALESCE(CM_ENT_EST, 0) + :Q,
    CM_QTD_EST = COALESCE(CM_QTD_EST, 0) + :Q,
    CM_QTD_DSP = COALESCE(CM_QTD_DSP, 0) + :Q
  WHERE CM_COD_EST = :COD_EST;
END^

CREATE OR ALTER TRIGGER TAB_ITE_NF_AI0 FOR TAB_ITE_NF ACTIVE AFTER INSERT POSITION 0 AS
BEGIN
  EXECUTE PROCEDURE MOVE_ESTOQUE_ENTRADA (NEW.CM_COD_EST, NEW.CM_QTD_PEC, 1);
END^

CREATE OR ALTER TRIGGER TAB_ITE_NF_BU0 FOR TAB_ITE_NF ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (NEW.CM_QTD_PEC IS DISTINCT FROM OLD.CM_QTD_PEC OR NEW.CM_COD_EST IS DISTINCT FROM OLD.CM_COD_EST) THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_ENTRADA (OLD.CM_COD_EST, OLD.CM_QTD_PEC, -1);
END^

CREATE OR ALTER TRIGGER TAB_ITE_NF_AU0 FOR TAB_ITE_NF ACTIVE AFTER UPDATE POSITION 0 AS
BEGIN
  IF (NEW.CM_QTD_PEC IS DISTINCT FROM OLD.CM_QTD_PEC OR NEW.CM_COD_EST IS DISTINCT FROM OLD.CM_COD_EST) THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_ENTRADA (NEW.CM_COD_EST, NEW.CM_QTD_PEC, 1);
END^

CREATE OR ALTER TRIGGER TAB_ITE_NF_BD0 FOR TAB_ITE_NF ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  EXECUTE PROCEDURE MOVE_ESTOQUE_ENTRADA (OLD.CM_COD_EST, OLD.CM_QTD_PEC, -1);
END^
SET TERM ; ^
