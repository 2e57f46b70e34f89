-- The triggers write a product's suffixes together, so the rows of one suffix lie one to a page
-- across the whole table, and the engine, which reads each row an index entry leads to, read a
-- page per candidate (some 6,000 pages for a common word, twice: its bounded count, then the
-- list). Written again in the key's order, the rows of one suffix share a few pages. Products
-- saved later add theirs anywhere again, a small part of the whole.
-- The rows wait here while the table is emptied and filled again.
CREATE TABLE TAB_PROD_SUF_ORDEM (
  CM_SUF VARCHAR(10) NOT NULL,
  CM_COD_EST INTEGER NOT NULL
);
