-- The documents (orders, counter sales or loose receipts) the invoice migration's running step
-- still has to turn into invoices, in the order it walks them (CM_ORDEM), with what their
-- payments say: read once when the step starts, then taken a run of positions at a time, each run
-- with its invoices, items, payments and markers in one transaction. The rows belong to the
-- migration's connection and live until it ends; the step empties the table when it starts.
CREATE GLOBAL TEMPORARY TABLE TAB_MIGRA_FATURA_DOC (
  CM_ORDEM INTEGER NOT NULL,
  CM_CHAVE INTEGER NOT NULL,
  CM_NUMERO VARCHAR(20),
  CM_TOTAL NUMERIC(18,2) NOT NULL,
  CM_COD_CLI INTEGER,
  CM_CLI_CARTEIRA INTEGER,
  CM_DATA TIMESTAMP,
  CM_STATUS VARCHAR(10),
  CM_PGTS INTEGER NOT NULL,
  CM_TODOS NUMERIC(18,2) NOT NULL,
  CM_SEM_DPL NUMERIC(18,2) NOT NULL,
  CM_CARTEIRA SMALLINT NOT NULL,
  CM_TROCO NUMERIC(18,2) NOT NULL,
  CM_NOVA SMALLINT DEFAULT 0 NOT NULL,
  CM_COD_FATURA INTEGER,
  CM_NUM_FATURA INTEGER,
  CONSTRAINT PK_MIGRA_FATURA_DOC PRIMARY KEY (CM_ORDEM)
) ON COMMIT PRESERVE ROWS;
CREATE INDEX IDX_MIGRA_FATURA_DOC_CLI ON TAB_MIGRA_FATURA_DOC (CM_CLI_CARTEIRA, CM_ORDEM);
