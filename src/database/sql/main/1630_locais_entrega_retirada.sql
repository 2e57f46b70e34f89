-- The places an NF-e may name besides its parties' addresses: where the goods are delivered (a
-- place of the customer or supplier the document is for) and where they are picked up (any
-- document may name any of them). Keys come from each table's generator, made by the runner's
-- last step.
CREATE TABLE TAB_LOC_ENTRG (
  CM_COD_LOC INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CLI INTEGER,
  CM_COD_FOR INTEGER,
  CM_FIS_JUR VARCHAR(1),
  CM_CNPJ VARCHAR(20),
  CM_END VARCHAR(60),
  CM_NUM_END VARCHAR(20),
  CM_CMPL VARCHAR(60),
  CM_BAI VARCHAR(60),
  CM_COD_MUN VARCHAR(7),
  CM_CID VARCHAR(60),
  CM_UF VARCHAR(2),
  CM_CEP VARCHAR(10)
);
CREATE INDEX IX_LOC_ENTRG_CLI ON TAB_LOC_ENTRG (CM_COD_CLI);
CREATE INDEX IX_LOC_ENTRG_FOR ON TAB_LOC_ENTRG (CM_COD_FOR);
CREATE TABLE TAB_LOC_RETIR (
  CM_COD_RETIR INTEGER NOT NULL PRIMARY KEY,
  CM_FIS_JUR VARCHAR(1),
  CM_CNPJ VARCHAR(20),
  CM_END VARCHAR(60),
  CM_NUM_END VARCHAR(20),
  CM_CMPL VARCHAR(60),
  CM_BAI VARCHAR(60),
  CM_COD_MUN VARCHAR(7),
  CM_CID VARCHAR(60),
  CM_UF VARCHAR(2),
  CM_CEP VARCHAR(10)
);
