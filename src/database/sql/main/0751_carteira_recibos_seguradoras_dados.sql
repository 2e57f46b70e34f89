-- The staff rows of the previous script's column: every professional stays a seller, as he was
-- before the column; one that has a value keeps it.
UPDATE TAB_CAD_FUN SET CM_VND_DOR = 'S' WHERE CM_VND_DOR IS NULL;
