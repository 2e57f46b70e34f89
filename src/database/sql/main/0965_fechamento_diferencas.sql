-- The adjustments of a cash closing: what the difference dialogs record against one cash day so
-- that a shortage of cash, card, cheque or portfolio is covered before the day closes. A card or
-- cheque row names its payment (TAB_PGT_VND), a portfolio row the order ("OS") or sale ("VND")
-- sent to the portfolio, a cash row -1. "PD" rows are picked in a dialog and not yet confirmed;
-- "OK" rows stay with their day and count as its adjustments.
CREATE TABLE TAB_CTR_PGT_DIF (
  CM_COD_CTR_PGT_DIF INTEGER NOT NULL PRIMARY KEY,
  CM_COD_PGT INTEGER,
  CM_COD_DIA_CAIXA INTEGER,
  CM_TIP_PGT VARCHAR(3),
  CM_VAL_PGT NUMERIC(18,2),
  CM_DAT_PGT DATE,
  CM_BOM_PARA DATE,
  CM_SOL_CAO VARCHAR(30),
  CM_STA_TUS VARCHAR(2)
);

CREATE INDEX TAB_CTR_PGT_DIF_DIA_IDX ON TAB_CTR_PGT_DIF (CM_COD_DIA_CAIXA, CM_TIP_PGT);
CREATE INDEX TAB_CTR_PGT_DIF_PGT_IDX ON TAB_CTR_PGT_DIF (CM_TIP_PGT, CM_COD_PGT);
