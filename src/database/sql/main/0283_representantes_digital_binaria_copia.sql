-- The templates stored so far into the binary column.
UPDATE TAB_CAD_REP SET CM_DIG_TAL_BIN = CM_DIG_TAL WHERE CM_DIG_TAL IS NOT NULL;
