-- Every returned and exchanged quantity into its column of three decimals (see the script before).
UPDATE TAB_ITEM_DEV_PROD_CLI SET CM_QTD_DEV_3 = CM_QTD_DEV, CM_QTD_TROCA_3 = CM_QTD_TROCA;
