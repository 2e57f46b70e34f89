-- TAB_FLUXO_SALDO: what each month brought in and took out through the settled finance entries
-- and the transfers, for each account ('C', CM_COD_BCO the account) and for all accounts together
-- ('T', CM_COD_BCO 0), as the cash flow counts them. The cash flow's balance up to a day is then
-- the rows of the months before it plus that month's own entries, whatever the history's length.
-- Each change of an entry or a transfer adds its difference as new rows (inserts: two stations
-- posting at once never meet on a row); FLUXO_SALDO_COMPACTA folds a month's rows into one.
CREATE GENERATOR GEN_FLUXO_SALDO;

CREATE TABLE TAB_FLUXO_SALDO (
  CM_COD_FLX BIGINT NOT NULL PRIMARY KEY,
  CM_VISAO CHAR(1) NOT NULL,
  CM_COD_BCO INTEGER NOT NULL,
  CM_MES DATE NOT NULL,
  CM_ENTRA NUMERIC(18,2) NOT NULL,
  CM_SAI NUMERIC(18,2) NOT NULL
);
CREATE INDEX TAB_FLUXO_SALDO_MES ON TAB_FLUXO_SALDO (CM_VISAO, CM_COD_BCO, CM_MES);

-- The month's own part of a balance reads the entries and transfers by date.
CREATE INDEX TAB_CONTAS_DAT_LANC ON TAB_CONTAS (CM_DAT_LANC);
CREATE INDEX TAB_TRANSF_DAT_CRED ON TAB_TRANSF (CM_DAT_CRED);
CREATE INDEX TAB_TRANSF_DAT_DEBITO ON TAB_TRANSF (CM_DAT_DEBITO);
