-- The waiting table is no longer needed; the pages the old rows held are freed as they are
-- swept, and new suffixes fill them.
DROP TABLE TAB_PROD_SUF_ORDEM;
