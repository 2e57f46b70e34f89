-- The settings row the birthday reminder edits, when the table has none: active customers and
-- active staff listed, the reminder shown at the start.
INSERT INTO TAB_CFG_LMB_ANI (CM_COD_CFG, CM_CLI_INA, CM_FUN_CIO, CM_FUN_DEM, CM_AVI_INI)
SELECT 1, 'N', 'S', 'N', 'S' FROM RDB$DATABASE
 WHERE NOT EXISTS (SELECT 1 FROM TAB_CFG_LMB_ANI);
