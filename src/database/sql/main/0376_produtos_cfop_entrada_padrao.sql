-- Every new product of the register starts with CM_CFOP_ENT_PDR "S": its purchases use the
-- standard entry CFOP of the settings. Products the quick register wrote before it gave the
-- column that default have nothing there, which reads as "not the standard", so the register
-- refused each of their saves until a specific entry CFOP was typed. Those without an entry
-- CFOP of their own get the default; a product that has one keeps using it.
UPDATE TAB_CAD_PROD SET CM_CFOP_ENT_PDR = 'S'
WHERE COALESCE(TRIM(CM_CFOP_ENT_PDR), '') = '' AND COALESCE(TRIM(CM_CFOP_ENT), '') = '';
