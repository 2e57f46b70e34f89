-- The exits of a period (the profit per product, the ABC curve) are read by their date: the
-- order parts by their exit date, the sale lines and manual exits by the day of theirs, as the
-- exits' views give it.
CREATE INDEX IDX_PEC_OS_SAI_OS ON TAB_PEC_OS (CM_SAI_OS);
CREATE INDEX IDX_ITE_VND_DIA_SAI ON TAB_ITE_VND COMPUTED BY (CAST(CM_DAT_SAI AS DATE));
