-- The loose items an invoice may carry besides its documents (a fee, a service billed directly):
-- a description, stored in capitals, and the value suggested when one is added. The invoice item
-- copies both, so a later change of this register never touches an invoice.
CREATE TABLE TAB_ITEM_AVULSO (
  CM_COD_ITEM INTEGER NOT NULL PRIMARY KEY,
  CM_DES_CRI VARCHAR(100),
  CM_VAL_OR NUMERIC(18,2)
);
-- Two items never share a description: the register checks before its save, and two stations
-- saving the same new description at once meet here.
CREATE UNIQUE INDEX UNQ_ITEM_AVULSO_DES ON TAB_ITEM_AVULSO (CM_DES_CRI);
