-- The supplier XML import's defaults: an invoice keeps the products' sale values (the user may
-- choose to reprice them item by item or in the settings), and the entry is dated the day the
-- goods came in (the invoice's emission stays as the entry's emission date), so it is listed in
-- the month it was entered.
UPDATE TAB_CFG_IMP_XML SET CM_MAN_VAL_VND = 'S', CM_USA_EMI = 'N';
