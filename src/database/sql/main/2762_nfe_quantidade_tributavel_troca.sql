-- The taxable quantity's column of four decimals takes the name and place of the old one (see
-- 2760).
ALTER TABLE TAB_ITEM_DANFE DROP CM_QTD_TRIB;
ALTER TABLE TAB_ITEM_DANFE ALTER CM_QTD_TRIB_4 TO CM_QTD_TRIB;
ALTER TABLE TAB_ITEM_DANFE ALTER CM_QTD_TRIB POSITION 19;
