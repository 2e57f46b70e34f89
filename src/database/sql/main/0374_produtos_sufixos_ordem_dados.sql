-- In one transaction: the deleted rows keep their pages until it ends, so on a large table the
-- rows written again go to new pages, one after the other in the key's order. (On 200,000
-- products, some 9 million rows, this takes minutes, and the old versions are swept after.)
INSERT INTO TAB_PROD_SUF_ORDEM (CM_SUF, CM_COD_EST) SELECT CM_SUF, CM_COD_EST FROM TAB_PROD_SUF;
DELETE FROM TAB_PROD_SUF;
INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) SELECT CM_SUF, CM_COD_EST FROM TAB_PROD_SUF_ORDEM ORDER BY CM_SUF, CM_COD_EST;
DELETE FROM TAB_PROD_SUF_ORDEM;
