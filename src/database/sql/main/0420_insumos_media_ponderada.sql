-- Weighted averages of a product's purchase and cost unit values over its stock entries, which
-- the supplies total of a service reads when the setting CM_VALOR_INSUMO asks for an average.
-- The stock entries are not in this database yet, so no product has any: both averages are 0
-- until the stock subsystem replaces this procedure with the one over its entry items.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CALC_PROD_PONDERADA (CODEST INTEGER)
RETURNS (COMPRA NUMERIC(18,4), CUSTO NUMERIC(18,4))
AS
BEGIN
  COMPRA = 0;
  CUSTO = 0;
  SUSPEND;
END^
SET TERM ; ^
