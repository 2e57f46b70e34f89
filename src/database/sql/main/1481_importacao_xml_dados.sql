-- The import's settings: items compared by the supplier's code of the product, the invoice's
-- expenses in the purchase value, the entry dated by the emission.
INSERT INTO TAB_CFG_IMP_XML (CM_COD_CFG_IMP_XML, CM_COD_PROD, CM_COD_EAN, CM_COD_EAN_TRIB, CM_DIR_COD_BAR,
  CM_USA_EMI, CM_ATU_CMP, CM_MAN_VAL_VND, CM_EMBUTIR, CM_CAD_COD_PROD, CM_IPI)
  VALUES (1, 'CM_COD_FOR_PROD', 'NENHUM', 'NENHUM', '', 'S', 'S', 'N', 'S', 'NENHUM', 'N');
INSERT INTO TAB_COD_IMP_XML (CM_COD_IMP_XML) VALUES ('CM_COD_FOR_PROD');
