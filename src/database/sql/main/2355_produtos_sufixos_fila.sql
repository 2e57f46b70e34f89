-- The products whose finder suffixes (TAB_PROD_SUF) a worker of their own writes after the
-- transaction that registered them has committed: a large run (the XML import's new items) then
-- commits without the suffixes' index pages, thousands of them written one forced write at a
-- time. The finders read the products still here as candidates of their own, so what they find
-- stays exact while the rows wait. A row without a text names a product to write; a row with one
-- keeps a former text of a waiting product (changed or deleted meanwhile), whose suffixes the
-- worker removes before it writes those of the text it then finds.
CREATE TABLE TAB_PROD_SUF_FILA (
  CM_COD_FILA BIGINT NOT NULL,
  CM_COD_EST INTEGER NOT NULL,
  CM_DES_PROD VARCHAR(120),
  CM_COD_ORG VARCHAR(50),
  CM_COD_AUT VARCHAR(50),
  CM_COD_FOR VARCHAR(50),
  CM_COD_AUT_LMP VARCHAR(50),
  CM_COD_FOR_LMP VARCHAR(50),
  CM_COD_BAR VARCHAR(254),
  CONSTRAINT PK_PROD_SUF_FILA PRIMARY KEY (CM_COD_FILA)
);
CREATE INDEX IDX_PROD_SUF_FILA_EST ON TAB_PROD_SUF_FILA (CM_COD_EST);
CREATE SEQUENCE GER_PROD_SUF_FILA;
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2355, 'TAB_PROD_SUF_FILA', 'Produtos à espera das partes de pesquisa', 'N');
