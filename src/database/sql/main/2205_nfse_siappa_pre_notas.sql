-- The Siappa cities' pre-notes: each row one future NFS-e of a block the city handed the shop
-- (block, sequence, validation code), loaded from the city's file. CM_UTI_LIZA_DA is "N" when
-- loaded and "S" once an NFS-e has been issued with it. A validation code is loaded once, also
-- by two stations loading the same file at once.
CREATE TABLE TAB_PRE_NOTA_SIAPPA (
  CM_COD_PRE_NOTA INTEGER NOT NULL PRIMARY KEY,
  CM_CAB_CNPJ VARCHAR(20),
  CM_CAB_BLOCO VARCHAR(10),
  CM_CAB_VER_SAO VARCHAR(5),
  CM_CAB_DATA VARCHAR(10),
  CM_PRE_DET_SEQ INTEGER,
  CM_PRE_DET_COD_VALIDACAO VARCHAR(10),
  CM_PRE_DET_IP_CADASTRO VARCHAR(20),
  CM_PRE_DET_IP_CANCELAMENTO VARCHAR(20),
  CM_PRE_DET_NUMERO INTEGER,
  CM_PRE_DET_ESPECIE INTEGER,
  CM_PRE_DET_ATIVIDADE INTEGER,
  CM_PRE_DET_MES_PA INTEGER,
  CM_PRE_DET_ANO_PA INTEGER,
  CM_RES_QTD_DET INTEGER,
  CM_UTI_LIZA_DA VARCHAR(1)
);
CREATE UNIQUE INDEX UQ_PRE_NOTA_SIAPPA_CODIGO ON TAB_PRE_NOTA_SIAPPA (CM_PRE_DET_COD_VALIDACAO);
