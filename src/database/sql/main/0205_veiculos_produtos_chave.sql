-- The products of an older-list model are keyed by CM_COD_CTR_PROD, the name every writer uses.
-- The table had no writer yet, so it is made again rather than renamed (a key column cannot be).
DROP TABLE TAB_VEC_PROD;
