-- Stock counters of TAB_CAD_PROD kept by the product lines of service orders and budgets.
-- No window writes the counters: the lines' triggers do, so every way a line is written
-- (the order window, a budget turned into an order, a cancel or reopen, plain SQL) moves
-- stock the same way. A part line of kind "OS" is taken out of stock at once; "OC" (budgets,
-- cancelled orders) and any other kind has no effect.
--
-- An update undoes the old line in BU0 (old kind, quantity and product) and applies the new
-- one in AU0, so a kind change gives back or takes out again, a quantity change moves only the
-- difference and a product change moves the quantity from the old product to the new one.
-- An update that leaves kind, quantity and product alone (net values, plate, exit date copied
-- on every save) does not touch the product row at all: the counters would not change, and
-- locking the row would make two stations saving orders with the same product collide. BU0
-- and AU0 test the same three columns; no later before-update trigger changes them.

SET TERM ^ ;
-- One line's effect on its product, SINAL 1 to apply it and -1 to undo it. EFEITO "S" is an
-- exit, "R" a reservation; RECALCULA_DSP makes a reservation set the available quantity from
-- on hand minus reserved instead of moving it, which puts a drifted counter right again.
-- A line without quantity, or on no product (-1 is a line typed freely), changes nothing, and
-- a counter still null counts as 0 so the move is not swallowed by it.
CREATE OR ALTER PROCEDURE MOVE_ESTOQUE_LINHA (COD_EST INTEGER, QTD NUMERIC(18,2), EFEITO VARCHAR(1),
                                             SINAL SMALLINT, RECALCULA_DSP SMALLINT = 0)
AS
  DECLARE Q NUMERIC(18,2);
BEGIN
  IF (COD_EST IS NULL OR COD_EST <= 0 OR QTD IS NULL OR EFEITO IS NULL) THEN
    EXIT;
  Q = QTD * SINAL;
  IF (EFEITO = 'S') THEN
    UPDATE TAB_CAD_PROD SET
      CM_QTD_EST = COALESCE(CM_QTD_EST, 0) - :Q,
      CM_QTD_DSP = COALESCE(CM_QTD_DSP, 0) - :Q,
      CM_SAI_EST = COALESCE(CM_SAI_EST, 0) + :Q
    WHERE CM_COD_EST = :COD_EST;
  ELSE IF (EFEITO = 'R' AND RECALCULA_DSP = 1) THEN
    UPDATE TAB_CAD_PROD SET
      CM_QTD_RSV = COALESCE(CM_QTD_RSV, 0) + :Q,
      CM_QTD_DSP = COALESCE(CM_QTD_EST, 0) - (COALESCE(CM_QTD_RSV, 0) + :Q)
    WHERE CM_COD_EST = :COD_EST;
  ELSE IF (EFEITO = 'R') THEN
    UPDATE TAB_CAD_PROD SET
      CM_QTD_RSV = COALESCE(CM_QTD_RSV, 0) + :Q,
      CM_QTD_DSP = COALESCE(CM_QTD_DSP, 0) - :Q
    WHERE CM_COD_EST = :COD_EST;
END^

CREATE OR ALTER TRIGGER TAB_PEC_OS_AI0 FOR TAB_PEC_OS ACTIVE AFTER INSERT POSITION 0 AS
BEGIN
  IF (NEW.CM_TIP = 'OS') THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (NEW.CM_COD_EST, NEW.CM_QTD_POS, 'S', 1);
END^

CREATE OR ALTER TRIGGER TAB_PEC_OS_BU0 FOR TAB_PEC_OS ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (OLD.CM_TIP = 'OS' AND (NEW.CM_TIP IS DISTINCT FROM OLD.CM_TIP OR NEW.CM_QTD_POS IS DISTINCT FROM OLD.CM_QTD_POS
                             OR NEW.CM_COD_EST IS DISTINCT FROM OLD.CM_COD_EST)) THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (OLD.CM_COD_EST, OLD.CM_QTD_POS, 'S', -1);
END^

CREATE OR ALTER TRIGGER TAB_PEC_OS_AU0 FOR TAB_PEC_OS ACTIVE AFTER UPDATE POSITION 0 AS
BEGIN
  IF (NEW.CM_TIP = 'OS' AND (NEW.CM_TIP IS DISTINCT FROM OLD.CM_TIP OR NEW.CM_QTD_POS IS DISTINCT FROM OLD.CM_QTD_POS
                             OR NEW.CM_COD_EST IS DISTINCT FROM OLD.CM_COD_EST)) THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (NEW.CM_COD_EST, NEW.CM_QTD_POS, 'S', 1);
END^

CREATE OR ALTER TRIGGER TAB_PEC_OS_BD0 FOR TAB_PEC_OS ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  IF (OLD.CM_TIP = 'OS') THEN
    EXECUTE PROCEDURE MOVE_ESTOQUE_LINHA (OLD.CM_COD_EST, OLD.CM_QTD_POS, 'S', -1);
END^
SET TERM ; ^
