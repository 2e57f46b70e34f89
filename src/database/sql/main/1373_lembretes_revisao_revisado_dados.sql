-- Lines written before the flag was kept: a reminder with no flag is an open one.
UPDATE TAB_PEC_OS SET CM_LMB_ADO = 'N' WHERE CM_LMB_ADO IS NULL AND CM_LMB_REV > 0;
UPDATE TAB_SVC_OS SET CM_LMB_ADO = 'N' WHERE CM_LMB_ADO IS NULL AND CM_LMB_REV > 0;
