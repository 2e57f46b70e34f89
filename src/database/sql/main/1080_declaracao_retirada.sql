-- The pick-up declaration printed as a stub of the order's and the budget's full-page and economy
-- prints: one text per document kind ("OS" service orders, "OC" service budgets) with the
-- placeholders [NOME], [CPF], [DATA], [DATA/HORA] and [NUMERO], and the declarant the print
-- options fill in on the document itself.
CREATE TABLE TAB_CAD_DECLARACAO (
  CM_COD_DECLARACAO INTEGER NOT NULL PRIMARY KEY,
  CM_TIP_DECLARACAO VARCHAR(2) NOT NULL,
  CM_TEXTO VARCHAR(500)
);
CREATE UNIQUE INDEX TAB_CAD_DECLARACAO_TIPO ON TAB_CAD_DECLARACAO (CM_TIP_DECLARACAO);

INSERT INTO TAB_CAD_DECLARACAO (CM_COD_DECLARACAO, CM_TIP_DECLARACAO, CM_TEXTO) VALUES (1, 'OS',
  'Eu, [NOME], CPF [CPF], declaro que retirei o veículo da ordem de serviço nº [NUMERO] em [DATA/HORA].');
INSERT INTO TAB_CAD_DECLARACAO (CM_COD_DECLARACAO, CM_TIP_DECLARACAO, CM_TEXTO) VALUES (2, 'OC',
  'Eu, [NOME], CPF [CPF], declaro que recebi o orçamento nº [NUMERO] em [DATA].');

ALTER TABLE TAB_CAD_OS ADD CM_NOM_DECLARACAO VARCHAR(150);
ALTER TABLE TAB_CAD_OS ADD CM_CPF_DECLARACAO VARCHAR(25);
