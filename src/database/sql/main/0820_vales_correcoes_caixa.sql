-- Purchase vouchers: a store credit of a fixed amount, spent as a "VAL" payment of an invoice.
-- A voucher passes from "EMITIDO" to "UTILIZADO" or "CANCELADO" once; the conclusion of an invoice
-- takes it by a conditional update, so two invoices never spend one voucher.
CREATE TABLE TAB_VALE_COMPRA (
  CM_COD_VALE_COMPRA INTEGER NOT NULL PRIMARY KEY,
  -- Twelve characters: the key and the issue date as YYMMDD, zeros on the left.
  CM_NUM_VALE VARCHAR(15),
  CM_DAT_EMI DATE,
  CM_DAT_USO DATE,
  CM_VALOR NUMERIC(18,2),
  CM_VALOR_UTI NUMERIC(18,2),
  -- "EMITIDO", "UTILIZADO" or "CANCELADO".
  CM_STA_TUS VARCHAR(15),
  CM_COD_CLI INTEGER DEFAULT -1,
  CM_NOM_CLI VARCHAR(150),
  CM_CNPJ VARCHAR(25),
  CM_VAL_TROCO NUMERIC(18,2),
  -- "Sem troco", "Em dinheiro", "Vale compra: <número>" or "Convertido no vale compra: <número>".
  CM_TROCO VARCHAR(50),
  CM_OBS VARCHAR(255)
);
CREATE INDEX IDX_VALE_COMPRA_NUM ON TAB_VALE_COMPRA (CM_NUM_VALE);
CREATE INDEX IDX_VALE_COMPRA_CLI ON TAB_VALE_COMPRA (CM_COD_CLI, CM_STA_TUS);

-- What invoice receiving changed in payments and change already posted to a register, for the
-- cash corrections report.
CREATE TABLE TAB_CORRECOES_CAIXA (
  CM_COD_CORRECAO INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CXA INTEGER,
  CM_DES_CRI VARCHAR(100),
  CM_TIP_PGT VARCHAR(4),
  CM_VAL_PGT NUMERIC(18,2),
  CM_DAT_COR TIMESTAMP,
  CM_COD_USR INTEGER
);
CREATE INDEX IDX_CORRECOES_CAIXA_DATA ON TAB_CORRECOES_CAIXA (CM_COD_CXA, CM_DAT_COR);

