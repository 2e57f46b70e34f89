-- Street types: the leading word a postal-code answer puts before the street (AVENIDA ...) and the
-- abbreviation the addresses store in their 3-character street-type columns.
CREATE TABLE TAB_TRAT_TIP_LGR (
  CM_COD_TIP_LGR INTEGER NOT NULL PRIMARY KEY,
  CM_DES_CRI VARCHAR(30) NOT NULL,
  CM_SIGLA VARCHAR(3) NOT NULL
);
CREATE UNIQUE INDEX IX_TRAT_TIP_LGR_DES ON TAB_TRAT_TIP_LGR (CM_DES_CRI);
