-- The stock recalculation's products that another transaction changed while their sums were
-- read, recalculated once they are locked; rows of the recalculation's transaction only, gone at
-- its end.
CREATE GLOBAL TEMPORARY TABLE TAB_MANUT_ESTOQUE_PENDENTE (
  CM_COD_EST INTEGER NOT NULL,
  CONSTRAINT PK_MANUT_ESTOQUE_PENDENTE PRIMARY KEY (CM_COD_EST)
) ON COMMIT DELETE ROWS;
