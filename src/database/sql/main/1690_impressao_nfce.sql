-- The NFC-e receipt among the documents printed on Bematech printers: the set-up window and the
-- receipt find this computer's choice under it.
INSERT INTO TAB_IMP_MP (CM_COD_IMP_MP, CM_DES_CRI)
  SELECT 8, 'NFCE' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TAB_IMP_MP WHERE CM_DES_CRI = 'NFCE');
