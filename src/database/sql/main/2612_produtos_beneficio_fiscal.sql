-- The state's tax benefit code (cBenef) of a product's items, by the issuing state and the ICMS
-- CST of the item: the tax set-up of the product keeps one code per state and CST, and the note's
-- items take it when they go out under that CST from that state.
CREATE TABLE TAB_CBENEF_PROD (
  CM_COD_CBENEF_PROD INTEGER NOT NULL PRIMARY KEY,
  CM_COD_EST INTEGER NOT NULL,
  CM_UF VARCHAR(2) NOT NULL,
  CM_CST VARCHAR(3) NOT NULL,
  CM_CBENEF VARCHAR(10) NOT NULL,
  CONSTRAINT FK_CBENEF_PROD_EST FOREIGN KEY (CM_COD_EST) REFERENCES TAB_CAD_PROD (CM_COD_EST)
    ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE UNIQUE INDEX UNQ_CBENEF_PROD ON TAB_CBENEF_PROD (CM_COD_EST, CM_UF, CM_CST);
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2612, 'TAB_CBENEF_PROD', 'Códigos de benefício fiscal dos produtos', 'S');
