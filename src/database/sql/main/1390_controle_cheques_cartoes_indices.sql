-- The cheque and card controls list the receivables of one kind over a period, by the day they
-- were received or by the day they are good for.
CREATE INDEX TAB_PGT_VND_TIPO_DATA ON TAB_PGT_VND (CM_TIP_PGT, CM_DAT_PGT);
CREATE INDEX TAB_PGT_VND_TIPO_BOM_PARA ON TAB_PGT_VND (CM_TIP_PGT, CM_BOM_PAR);
-- A cheque passed on to a supplier has its expense found by the cheque (taken back, deposited,
-- passed on again).
CREATE INDEX TAB_CONTAS_CHQ_IDX ON TAB_CONTAS (CM_COD_CHQ);
