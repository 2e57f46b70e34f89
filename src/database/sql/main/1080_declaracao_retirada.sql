-- The pick-up declaration printed as a stub of the order's and the budget's full-page and economy
-- prints: one text per document kind ("OS" service orders, "OC" service budgets) with the
-- placeholders [NOME], [CPF], [DATA], [DATA/HORA] and [NUMERO]; the declarant is kept on the
-- document itself (CM_NOM_DECLARACAO, CM_CPF_DECLARACAO of TAB_CAD_OS).
CREATE TABLE TAB_CAD_DECLARACAO (
  CM_COD_DECLARACAO INTEGER NOT NULL PRIMARY KEY,
  CM_TIP_DECLARACAO VARCHAR(2) NOT NULL,
  CM_TEXTO VARCHAR(500)
);
CREATE UNIQUE INDEX TAB_CAD_DECLARACAO_TIPO ON TAB_CAD_DECLARACAO (CM_TIP_DECLARACAO);
