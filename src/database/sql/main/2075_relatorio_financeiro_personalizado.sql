-- The user's own finance reports: a definition (TAB_RELAT_FIN) and its items (TAB_CONTAS_RELAT),
-- whole account kinds ('TIPO'), whole categories ('CATEG') or one description of a category
-- ('DESCR'), with -1 for the parts an item leaves open. A definition's name is unique: the index
-- refuses a second one even when two stations save at once; a definition just opened has no name
-- yet (NULL, which the index lets stand more than once). Deleting a definition takes its items.
CREATE TABLE TAB_RELAT_FIN (
  CM_COD_RELAT INTEGER NOT NULL PRIMARY KEY,
  CM_NOME VARCHAR(50)
);
CREATE UNIQUE INDEX TAB_RELAT_FIN_NOME_UNQ ON TAB_RELAT_FIN (CM_NOME);

CREATE TABLE TAB_CONTAS_RELAT (
  CM_COD_CTA_RELAT INTEGER NOT NULL PRIMARY KEY,
  CM_COD_RELAT INTEGER NOT NULL,
  CM_COD_TIP_CTA INTEGER NOT NULL,
  CM_COD_CATEG_CTA INTEGER DEFAULT -1 NOT NULL,
  CM_COD_DESCR_CTA INTEGER DEFAULT -1 NOT NULL,
  CM_TIPO VARCHAR(10) NOT NULL
);
CREATE INDEX TAB_CONTAS_RELAT_RELAT_IDX ON TAB_CONTAS_RELAT (CM_COD_RELAT);

SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_RELAT_FIN_BD0 FOR TAB_RELAT_FIN ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM TAB_CONTAS_RELAT WHERE CM_COD_RELAT = OLD.CM_COD_RELAT;
END^
SET TERM ; ^

-- The print buffer of a run of such a report: its lines as text under the print's run code, which
-- each print draws from its generator (two prints at once never share one); the print deletes
-- them when it ends.
CREATE TABLE TAB_IMP_RELAT_FIN (
  CM_COD_PK INTEGER NOT NULL PRIMARY KEY,
  CM_COD_RELAT INTEGER,
  CM_COL1_TXT VARCHAR(100),
  CM_COL1_BOLD VARCHAR(1),
  CM_COL2_TXT VARCHAR(100),
  CM_COL2_BOLD VARCHAR(1),
  CM_COL3_TXT VARCHAR(100),
  CM_COL3_BOLD VARCHAR(1),
  CM_COL4_TXT VARCHAR(100),
  CM_COL4_BOLD VARCHAR(1),
  CM_COL5_TXT VARCHAR(100),
  CM_COL5_BOLD VARCHAR(1),
  CM_COL6_TXT VARCHAR(100),
  CM_COL6_BOLD VARCHAR(1)
);
CREATE INDEX TAB_IMP_RELAT_FIN_RELAT_IDX ON TAB_IMP_RELAT_FIN (CM_COD_RELAT);
CREATE SEQUENCE GEN_IMP_RELAT_FIN_PK;
CREATE SEQUENCE GEN_IMP_RELAT_FIN_RELAT;
