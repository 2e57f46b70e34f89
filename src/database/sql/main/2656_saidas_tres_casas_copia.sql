-- Every exit quantity into its column of three decimals (see the script before); the triggers that
-- would move stock on these updates are silent until the next script.
UPDATE TAB_ITE_VND SET CM_QTD_ITE_3 = CM_QTD_ITE, CM_QTD_CAN_3 = CM_QTD_CAN;
UPDATE TAB_INSUMO_VND SET CM_QTD_3 = CM_QTD;
UPDATE TAB_PEC_OS SET CM_QTD_POS_3 = CM_QTD_POS;
UPDATE TAB_INSUMO_OS SET CM_QTD_3 = CM_QTD;
UPDATE TAB_ITE_DEV SET CM_QTD_PEC_3 = CM_QTD_PEC;
UPDATE TAB_ITE_KIT SET CM_QTD_PEC_3 = CM_QTD_PEC;
UPDATE TAB_INSUMO_SV SET CM_QTD_3 = CM_QTD;
