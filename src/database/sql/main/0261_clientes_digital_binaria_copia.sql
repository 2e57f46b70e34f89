-- The templates stored so far, byte for byte, into the binary column.
UPDATE TAB_CAD_CLI SET CM_DIG_TAL_BIN = CM_DIG_TAL WHERE CM_DIG_TAL IS NOT NULL;
