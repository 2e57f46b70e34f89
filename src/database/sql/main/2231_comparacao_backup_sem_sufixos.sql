-- The word suffixes of the products and of their equivalent codes are the finders' index, kept by
-- the database from the products themselves, not records of the shop: the backup comparison no
-- longer lists them. Their millions of rows were most of the time the window took to count the
-- live database; the restore's own checks still count them.
UPDATE TAB_TABS_BD SET CM_MOS_TRA = 'N' WHERE CM_NOM_TAB IN ('TAB_PROD_SUF', 'TAB_PROD_EQV_SUF');
