-- The marks of sales quotes turned into sales: one row per TAB_VND_BAL row that was a quote.
-- A quote is converted once, so its mark is too; the unique index holds that even for two
-- stations converting at the same moment. Keys come from the table's own generator.
CREATE TABLE TAB_CTR_EFT_VND (
  CM_COD_EFT_VND INTEGER NOT NULL PRIMARY KEY,
  CM_COD_VND INTEGER NOT NULL
);
CREATE UNIQUE INDEX UNQ_CTR_EFT_VND_VENDA ON TAB_CTR_EFT_VND (CM_COD_VND);
