-- A row kept before signed with the NF-e settings' certificate password: it keeps that password
-- (the same encrypted form), so the shop's sends go on as before until its own is typed there.
UPDATE TAB_CFG_NFSE_BETHA SET CM_SENHA_CERT = (SELECT FIRST 1 CM_SENHA_CERT FROM TAB_NFE_CFG ORDER BY CM_COD_CFG)
  WHERE CM_SENHA_CERT IS NULL;
UPDATE TAB_CFG_NFSE_SALVADOR SET CM_SENHA_CERT = (SELECT FIRST 1 CM_SENHA_CERT FROM TAB_NFE_CFG ORDER BY CM_COD_CFG)
  WHERE CM_SENHA_CERT IS NULL OR TRIM(CM_SENHA_CERT) = '';
