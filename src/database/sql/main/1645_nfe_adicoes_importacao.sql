-- The additions of the import declaration of an imported product line of an NF-e: one row per
-- addition, addressed by the document and the line (both read together, hence the index).
CREATE TABLE TAB_ADICOES_II (
  CM_COD_ADI INTEGER NOT NULL PRIMARY KEY,
  CM_COD_DANFE INTEGER,
  CM_COD_ITE_DANFE INTEGER,
  CM_NUM_ADI INTEGER,
  CM_NUM_SEQ_ADI INTEGER,
  CM_COD_FAB_EXTRANGEIRO VARCHAR(60),
  CM_VAL_DESC_ADI NUMERIC(18,2),
  CM_NUM_DRAW VARCHAR(11)
);
CREATE INDEX IDX_ADICOES_II_ITEM ON TAB_ADICOES_II (CM_COD_DANFE, CM_COD_ITE_DANFE);
