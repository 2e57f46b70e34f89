-- The sales already there were sent to the portfolio by no register.
UPDATE TAB_VND_BAL SET CM_CAIXA_CARTEIRA = -1 WHERE CM_CAIXA_CARTEIRA IS NULL;

-- What the cash totals and the closing read by register. (A day's movements are read by day and
-- kind through IDX_MOVIMENTO_CAIXA_DIA, the change paid out through IDX_TROCO_DIN_DIA.)
-- The closing hands the register's card and cheque payments to their accounts.
CREATE INDEX TAB_PGT_VND_CXA_TIPO ON TAB_PGT_VND (CM_COD_CXA, CM_TIP_PGT);
-- The documents a register sent to the portfolio: counted in its totals, unmarked at its closing.
CREATE INDEX TAB_CAD_OS_CAIXA_CARTEIRA ON TAB_CAD_OS (CM_CAIXA_CARTEIRA);
CREATE INDEX TAB_VND_BAL_CAIXA_CARTEIRA ON TAB_VND_BAL (CM_CAIXA_CARTEIRA);
