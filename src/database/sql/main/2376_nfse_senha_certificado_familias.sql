-- Betha and Ginfes, and Salvador, sign with the certificate and password of their own settings
-- row, as the engine's cities and São Paulo do: Betha's row gets the column, Salvador's grows to
-- hold the encrypted form.
ALTER TABLE TAB_CFG_NFSE_BETHA ADD CM_SENHA_CERT VARCHAR(1024);
ALTER TABLE TAB_CFG_NFSE_SALVADOR ALTER CM_SENHA_CERT TYPE VARCHAR(1024);
