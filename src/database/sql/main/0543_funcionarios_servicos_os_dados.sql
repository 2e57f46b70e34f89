-- The staff already registered keep appearing on the service lines of orders.
UPDATE TAB_CAD_FUN SET CM_SV_OS = 'S' WHERE CM_SV_OS IS NULL;
