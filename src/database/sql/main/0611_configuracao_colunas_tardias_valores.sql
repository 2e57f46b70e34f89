-- The initial values of the columns of the previous script. A database that got the columns
-- when the program added them had its rows filled then, and keeps what was chosen since; only
-- a row still without a value takes one.
UPDATE TAB_CON_FIG SET CM_MAIL_FROM = 'RAZ' WHERE CM_MAIL_FROM IS NULL;
UPDATE TAB_CON_FIG SET CM_INF_IMP = 'True' WHERE CM_INF_IMP IS NULL;
UPDATE TAB_CON_FIG SET CM_BLT_CART_PGO = 'False' WHERE CM_BLT_CART_PGO IS NULL;
