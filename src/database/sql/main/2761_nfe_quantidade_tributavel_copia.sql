-- Every taxable quantity into its column of four decimals (see the script before).
UPDATE TAB_ITEM_DANFE SET CM_QTD_TRIB_4 = CM_QTD_TRIB;
