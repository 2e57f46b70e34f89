-- Customer returns and their refunds. A return (TAB_DEV_PROD_CLI) gives back lines of one sold
-- document, its origin (a service order or a counter sale); the reversal of a deposit is a return
-- of its own with one line of kind "SINAL". Each way the money goes back to the customer is one
-- row of TAB_PGT_DEV_PROD_CLI: a payment of the invoice reversed ("ESTORNO"), a purchase voucher
-- or a payable ("DEVOLUÇÃO" with "VAL" or "CTA"). Keys come from the tables' generators.
CREATE TABLE TAB_DEV_PROD_CLI (
  CM_COD_DEV_CLI INTEGER NOT NULL PRIMARY KEY,
  CM_DAT_DEV DATE,
  -- The returned lines' total, written at the conclusion; empty for a deposit reversal.
  CM_VAL_TOT NUMERIC(18,2),
  CM_COD_CLI INTEGER,
  CM_NOM_CLI VARCHAR(150),
  CM_CPF_CLI VARCHAR(20),
  -- "OS" or "VENDA"
  CM_TIP_ORG VARCHAR(15),
  CM_DAT_ORG DATE,
  CM_COD_ORG INTEGER,
  CM_NUM_ORG INTEGER,
  -- "ABERTO", "PAGAMENTO" (money being given back) or "CONCLUIDA"
  CM_STA_TUS VARCHAR(10)
);
CREATE INDEX IDX_DEV_PROD_CLI_ORG ON TAB_DEV_PROD_CLI (CM_TIP_ORG, CM_COD_ORG);

CREATE TABLE TAB_ITEM_DEV_PROD_CLI (
  CM_COD_ITEM_DEV INTEGER NOT NULL PRIMARY KEY,
  CM_COD_DEV_CLI INTEGER,
  -- The origin's line (-1 on a deposit reversal) and its product or service (-1 likewise).
  CM_COD_PK INTEGER,
  CM_COD_EST INTEGER,
  CM_DAT_SAI DATE,
  CM_DAT_DEV DATE,
  CM_QTD_DEV NUMERIC(18,2),
  -- "SN" on a deposit reversal
  CM_UNI_DAD VARCHAR(3),
  CM_COD_PROD VARCHAR(50),
  CM_DES_PROD VARCHAR(120),
  CM_VAL_UNIT NUMERIC(18,2),
  CM_VAL_TOT NUMERIC(18,2),
  -- "DEVOLUÇÃO" or "TROCA"
  CM_TIP_DEV VARCHAR(20),
  -- "OS" or "VENDA"
  CM_ORI_GEM VARCHAR(30),
  CM_QTD_TROCA NUMERIC(18,2),
  -- "PROD", "SV" or "SINAL"
  CM_TIP_ITEM VARCHAR(10)
);
CREATE INDEX IDX_ITEM_DEV_PROD_CLI_DEV ON TAB_ITEM_DEV_PROD_CLI (CM_COD_DEV_CLI);

CREATE TABLE TAB_PGT_DEV_PROD_CLI (
  CM_COD_PGT_DEV INTEGER NOT NULL PRIMARY KEY,
  CM_COD_DEV_CLI INTEGER,
  -- "ESTORNO": the reversed payment (TAB_PGT_VND); "VAL": the voucher; "CTA": -1.
  CM_COD_PGT INTEGER,
  -- "ESTORNO": the reversed payment's kind; otherwise "VAL" or "CTA".
  CM_TIP_PGT VARCHAR(15),
  CM_VAL_PGT NUMERIC(18,2),
  CM_DAT_PGT DATE,
  -- "ESTORNO" or "DEVOLUÇÃO"
  CM_FOR_EST VARCHAR(15),
  -- "CTA": the account the money leaves from; otherwise -1.
  CM_COD_BCO INTEGER DEFAULT -1,
  -- "N" until the conclusion processed the row, then "S".
  CM_PRO_CES VARCHAR(1) DEFAULT 'N'
);
CREATE INDEX IDX_PGT_DEV_PROD_CLI_DEV ON TAB_PGT_DEV_PROD_CLI (CM_COD_DEV_CLI);
