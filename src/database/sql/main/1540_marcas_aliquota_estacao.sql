-- The products each station marked in "DEFINIR ALÍQUOTAS": a station's marks are its own, so two
-- stations giving rates at once never clear or rate each other's products. The window clears
-- its station's rows as it opens.
CREATE TABLE TAB_SEL_ALQ_PROD (
  CM_NOM_PC VARCHAR(100) NOT NULL,
  CM_COD_EST INTEGER NOT NULL,
  PRIMARY KEY (CM_NOM_PC, CM_COD_EST)
);
