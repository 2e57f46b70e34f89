-- Every situation row kept from before the reform gets the ordinary sale's codes, so the next
-- note of a shop that only updated carries the group; the shop may change them.
UPDATE TAB_TRIB_PROD SET CM_CST_IBSCBS = '000' WHERE CM_CST_IBSCBS IS NULL;
UPDATE TAB_TRIB_PROD SET CM_CCLASSTRIB = '000001' WHERE CM_CCLASSTRIB IS NULL;
