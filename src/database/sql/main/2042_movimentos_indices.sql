-- The money views read the finance entries by a period: settled ones by their settlement date,
-- open ones by their due date, repeating entries by their next due date, transfers by their
-- debit or credit date.
CREATE INDEX TAB_CONTAS_DAT_LANC_IDX ON TAB_CONTAS (CM_DAT_LANC);
CREATE INDEX TAB_CONTAS_DAT_VENC_IDX ON TAB_CONTAS (CM_DAT_VENC);
CREATE INDEX TAB_RECORRENCIA_PROX_VENC_IDX ON TAB_RECORRENCIA (CM_PROX_VENC);
CREATE INDEX TAB_TRANSF_DEBITO_IDX ON TAB_TRANSF (CM_DAT_DEBITO);
CREATE INDEX TAB_TRANSF_CRED_IDX ON TAB_TRANSF (CM_DAT_CRED);
