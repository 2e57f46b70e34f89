-- A pre-note serves one RPS: the reservation an RPS writes is refused by the engine when another
-- RPS holds the same validation code, also when two stations take the same free pre-note at once.
CREATE UNIQUE INDEX UQ_RPS_SIAPPA_PRE_NOTA ON TAB_RPS_SIAPPA COMPUTED BY (
  CASE WHEN TRIM(COALESCE(CM_NFSE_DET_COD_VAL, '')) = '' THEN NULL ELSE TRIM(CM_NFSE_DET_COD_VAL) END);
