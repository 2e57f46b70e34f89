-- The order window reads the lowest and the highest order number at every opening: the ascending
-- index answers the lowest, this one the highest, instead of a scan of every order.
CREATE DESCENDING INDEX IDX_CAD_OS_NUM_DESC ON TAB_CAD_OS (CM_NUM_OS);
