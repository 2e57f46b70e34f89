-- The product report lists the catalogue by description, then key: read in this index's order,
-- its first screen comes without sorting the whole catalogue first.
CREATE INDEX IDX_CAD_PROD_DES_EST ON TAB_CAD_PROD (CM_DES_PROD, CM_COD_EST);
