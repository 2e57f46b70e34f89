-- Applications written before rows could belong to a kit are a product's: their kit is none
-- (-1), as the add-application dialog writes it and compares it when it skips a repeated row.
UPDATE TAB_APLICACAO SET CM_COD_KIT = -1 WHERE CM_COD_KIT IS NULL;
