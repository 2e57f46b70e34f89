-- The templates of the SMS kinds (one row each; the register edits their text, never adds or
-- deletes rows).
INSERT INTO TAB_PDR_SMS (CM_COD_PDR_SMS, CM_TIP_PDR, CM_TXT_PDR) VALUES (1, 'ESP',
  'Ola [CLIENTE], seu veiculo [VEICULO] placa [PLACA] esta pronto. [FANTASIA] [TELEFONE]');
INSERT INTO TAB_PDR_SMS (CM_COD_PDR_SMS, CM_TIP_PDR, CM_TXT_PDR) VALUES (2, 'ESPO',
  'Ola [CLIENTE], o orcamento do veiculo [VEICULO] placa [PLACA] esta pronto. [FANTASIA] [TELEFONE]');
INSERT INTO TAB_PDR_SMS (CM_COD_PDR_SMS, CM_TIP_PDR, CM_TXT_PDR) VALUES (3, 'REV',
  'Ola [CLIENTE], esta na hora da revisao do veiculo [PLACA]: [ITEMREVISAO]. [FANTASIA] [TELEFONE]');
