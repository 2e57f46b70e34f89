-- The declaration texts each document kind starts with; the editor only changes them.
INSERT INTO TAB_CAD_DECLARACAO (CM_COD_DECLARACAO, CM_TIP_DECLARACAO, CM_TEXTO) VALUES (1, 'OS',
  'Eu, [NOME], CPF [CPF], declaro que retirei o veículo da ordem de serviço nº [NUMERO] em [DATA/HORA].');
INSERT INTO TAB_CAD_DECLARACAO (CM_COD_DECLARACAO, CM_TIP_DECLARACAO, CM_TEXTO) VALUES (2, 'OC',
  'Eu, [NOME], CPF [CPF], declaro que recebi o orçamento nº [NUMERO] em [DATA].');
