-- The Siappa family's settings, one row whose key is always 1. CM_SENHA holds the provider
-- password encrypted with the installation's key (a value stored in clear is still read), hence
-- its width. CM_AMB_ENT: "T" test, "D" production.
CREATE TABLE TAB_CFG_NFSE_SIAPPA (
  CM_COD_CFG_SIAPPA INTEGER NOT NULL PRIMARY KEY,
  CM_AMB_ENT VARCHAR(1) DEFAULT 'T',
  CM_LOCAL_RETENCAO VARCHAR(1),
  CM_USUARIO VARCHAR(14),
  CM_SENHA VARCHAR(200),
  CM_COD_ATIVIDADE NUMERIC(4),
  CM_ALIQUOTA_APLICADA NUMERIC(8,2) DEFAULT 0,
  CM_OPC_ENVIO_EMAIL VARCHAR(1) DEFAULT 'N',
  CM_NUM_RPS_ATU INTEGER DEFAULT 0,
  CM_COD_MUN INTEGER,
  CM_CID VARCHAR(70),
  CM_UF VARCHAR(2),
  CM_INSC_SEQ INTEGER
);
