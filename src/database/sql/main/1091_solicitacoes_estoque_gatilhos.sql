-- A deleted sale line takes its stock-room requests with it (an order line's own trigger does
-- the same for order lines).
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_ITE_VND_BD2 FOR TAB_ITE_VND ACTIVE BEFORE DELETE POSITION 2 AS
BEGIN
  DELETE FROM TAB_SOLI_ESTOQUE WHERE CM_COD_VND = OLD.CM_COD_VND AND CM_COD_PK = OLD.CM_COD_ITE_VND;
END^
SET TERM ; ^
