-- The cash movement control lists a period's movements newest first, of all registers or of one:
-- the date leads so that the period's range and the order come from one index, and the first
-- rows show without reading the whole month.
CREATE DESCENDING INDEX IDX_MOVIMENTO_CAIXA_DATA ON TAB_MOVIMENTO_CAIXA (CM_DATA, CM_COD_MOV_CXA);
CREATE DESCENDING INDEX IDX_MOVIMENTO_CAIXA_CXA_DATA ON TAB_MOVIMENTO_CAIXA (CM_COD_CXA, CM_DATA, CM_COD_MOV_CXA);
-- The older control lists the older movements of a period, of all registers.
CREATE INDEX IDX_MOV_CXA_DATA ON TAB_MOV_CXA (CM_DAT_MOV);
