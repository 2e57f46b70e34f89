-- Lines of the purchase entries of TAB_CAD_NF, and the stock entries typed without a document
-- (CM_COD_NF null). CM_QTD_PEC is the quantity in the product's stock unit, the one the stock
-- counters take; CM_QTD_ENTR, CM_UNI_DAD_ENTR, CM_FAT_CONV and CM_QTD_CONV are the purchase unit
-- it was converted from. The share columns hold the line's part of the entry's freight,
-- insurance, other costs, ICMS-ST and discount for the whole line, not per unit.
CREATE TABLE TAB_ITE_NF (
  CM_COD_ITE INTEGER NOT NULL PRIMARY KEY,
  CM_COD_NF INTEGER,
  CM_COD_PEC VARCHAR(50),
  CM_COD_EST INTEGER,
  CM_QTD_PEC NUMERIC(18,2),
  CM_DES_ITE VARCHAR(120),
  CM_VAL_UNI NUMERIC(18,4),
  CM_VAL_TOT NUMERIC(18,2),
  CM_DAT_ENT DATE,
  CM_OBS VARCHAR(100),
  CM_FOR_NEC VARCHAR(200),
  CM_NCM VARCHAR(8),
  CM_CST INTEGER,
  CM_CSOSN INTEGER,
  CM_TOT_DESC NUMERIC(18,4),
  CM_TOT_OUTROS NUMERIC(18,4),
  CM_TOT_ICMS_ST NUMERIC(18,4),
  CM_TOT_FRETE NUMERIC(18,4),
  CM_TOT_SEGURO NUMERIC(18,4),
  CM_CUSTO_UNI NUMERIC(18,2),
  CM_CUSTO_TOT NUMERIC(18,2),
  CM_QTD_ENTR NUMERIC(18,2),
  CM_UNI_DAD VARCHAR(2),
  CM_UNI_DAD_ENTR VARCHAR(2),
  CM_FAT_CONV VARCHAR(1),
  CM_QTD_CONV NUMERIC(18,2),
  CM_NUM_ITE_XML INTEGER,
  CM_CFOP_ENT_SPED VARCHAR(4),
  CM_TOT_IPI NUMERIC(18,4)
);
-- An entry's lines are read and deleted by its key; a product's entries by the product, in date
-- order (history, stock at a date, weighted average).
CREATE INDEX TAB_ITE_NF_NF_IDX ON TAB_ITE_NF (CM_COD_NF);
CREATE INDEX TAB_ITE_NF_EST_IDX ON TAB_ITE_NF (CM_COD_EST, CM_DAT_ENT);
