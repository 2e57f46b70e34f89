-- Initial values of the settings columns added by the previous script. Columns without a value
-- here start empty, which every reader takes as off.
UPDATE TAB_CON_FIG SET
  CM_VERIF_CAD_CLI = 'N',
  CM_ADD_PERSONALIZADO = 'N',
  CM_BLOQ_VND_BAL = 'N',
  CM_VALID_ORC = 7,
  CM_BLOQ_IMP_CAB = 'N',
  CM_ABAS_PESQ_PROD = 'N',
  CM_VALOR_INSUMO = 'MEDIACUSTO',
  CM_PODE_CAD_INSUMO = 'S',
  CM_INF_MATRIZ = 'True',
  CM_INF_PREENCHE_NFE = 'S',
  CM_INF_PREENCHE_NFCE = 'S',
  CM_INF_PREENCHE_SAT = 'S';

-- Older columns that the first settings script filled with placeholders: a fresh installation
-- has not chosen its cash mode yet (the user is asked), bleeds each cash receipt and owes the
-- backup advice. Any value but the placeholder is kept.
UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'SELECIONAR'
  WHERE CM_ENV_CAIXA IS NULL OR CM_ENV_CAIXA = 'QUESTIONAR';
UPDATE TAB_CON_FIG SET CM_CXA_AUTO_SANGRIA = 'SEMPRE'
  WHERE CM_CXA_AUTO_SANGRIA IS NULL OR CM_CXA_AUTO_SANGRIA = 'NUNCA';
UPDATE TAB_CON_FIG SET CM_INF_BCK = 'True'
  WHERE CM_INF_BCK IS NULL OR CM_INF_BCK = 'False';
UPDATE TAB_CON_FIG SET CM_BLOQ_CLI = 'N' WHERE CM_BLOQ_CLI IS NULL;
UPDATE TAB_CON_FIG SET CM_BLOQ_CLI_ABERTO = 'N' WHERE CM_BLOQ_CLI_ABERTO IS NULL;
