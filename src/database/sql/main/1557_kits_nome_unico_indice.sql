CREATE UNIQUE INDEX TAB_CAD_KIT_NOME_UNICO ON TAB_CAD_KIT (CM_NOM_KIT_CHV);
-- The kit builder reads a kit's items, and its merge finds a product or service already in it.
CREATE INDEX TAB_ITE_KIT_KIT ON TAB_ITE_KIT (CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST);
