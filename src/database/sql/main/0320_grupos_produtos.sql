-- The two-level classification of products: groups, and subgroups within each group. A subgroup's
-- code is unique across all groups; its group must exist, so no subgroup is left without one.
CREATE TABLE TAB_GRP_PROD (
  CM_COD_GRP INTEGER NOT NULL PRIMARY KEY,
  CM_DES_GRP VARCHAR(50)
);
CREATE TABLE TAB_SUB_GRP (
  CM_COD_SUB INTEGER NOT NULL PRIMARY KEY,
  CM_DES_SUB VARCHAR(50),
  CM_COD_GRP INTEGER NOT NULL,
  CONSTRAINT FK_SUB_GRP_GRUPO FOREIGN KEY (CM_COD_GRP) REFERENCES TAB_GRP_PROD (CM_COD_GRP)
);
CREATE INDEX IX_GRP_PROD_DES ON TAB_GRP_PROD (CM_DES_GRP);
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (320, 'TAB_GRP_PROD', 'Grupos de produtos', 'S');
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (321, 'TAB_SUB_GRP', 'Subgrupos de produtos', 'S');
