-- What the new columns mean on sales stored before them: the retail price table, no deliverer
-- and no situation. Only empty values are filled; the cash, portfolio and invoices keep theirs.
UPDATE TAB_VND_BAL SET CM_TIP_VRJ = 'N' WHERE CM_TIP_VRJ IS NULL;
UPDATE TAB_VND_BAL SET CM_COD_ENTREGADOR = -1 WHERE CM_COD_ENTREGADOR IS NULL;
UPDATE TAB_VND_BAL SET CM_COD_SITUACAO = -1 WHERE CM_COD_SITUACAO IS NULL;
UPDATE TAB_ITE_VND SET CM_COD_FUN = -1 WHERE CM_COD_FUN IS NULL AND CM_COD_VND > 0;

-- The newest sale or quote of a number series is read from the top of the number index.
CREATE DESCENDING INDEX IDX_VND_BAL_NUM_DESC ON TAB_VND_BAL (CM_NUM_ORC);
