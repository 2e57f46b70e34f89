-- The vouchers control lists the vouchers of a period by the day they were issued or used; the
-- insurer receipts control lists the receipts of a period by their date.
CREATE INDEX IDX_VALE_COMPRA_EMI ON TAB_VALE_COMPRA (CM_DAT_EMI);
CREATE INDEX IDX_VALE_COMPRA_USO ON TAB_VALE_COMPRA (CM_DAT_USO);
CREATE INDEX TAB_RECEB_SEG_DATA_IDX ON TAB_RECEB_SEG (CM_DATA);
