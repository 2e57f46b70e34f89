-- The key of the products of an older-list model is CM_COD_CTR_PROD, the name every writer uses.
ALTER TABLE TAB_VEC_PROD ALTER CM_COD_VEC_PROD TO CM_COD_CTR_PROD;
