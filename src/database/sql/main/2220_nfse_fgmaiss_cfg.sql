-- The FGMAISS cities' NFS-e settings: one row, key 1, made by the settings window with its
-- defaults. CM_NUM_CTR is the last RPS number given (text, "00000001" when the row is made); a
-- send takes the next one in one conditional update. CM_SENHA holds the provider password
-- encrypted with the installation's key, hence wider than the six characters typed.
CREATE TABLE TAB_CFG_NFSE_FGMAISS (
  CM_COD_CFG_FGMAISS INTEGER NOT NULL PRIMARY KEY,
  CM_CNPJ_PREFEITURA VARCHAR(20),
  CM_USUARIO VARCHAR(6),
  CM_SENHA VARCHAR(200),
  CM_NUM_CTR VARCHAR(8) DEFAULT '00000001',
  CM_COD_ITEM_SV VARCHAR(5),
  CM_ALQ_ITEM_SV NUMERIC(18,2) DEFAULT 0,
  CM_ALQ_INSS NUMERIC(18,2) DEFAULT 0,
  CM_ALQ_IRRF NUMERIC(18,2) DEFAULT 0,
  CM_ALQ_CSLL NUMERIC(18,2) DEFAULT 0,
  CM_ALQ_PIS NUMERIC(18,2) DEFAULT 0,
  CM_ALQ_COFINS NUMERIC(18,2) DEFAULT 0,
  CM_ISS_RET VARCHAR(1) DEFAULT 'N',
  CM_HOMOLOGACAO VARCHAR(1) DEFAULT 'N'
);
