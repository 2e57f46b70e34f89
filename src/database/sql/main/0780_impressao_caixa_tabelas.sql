-- Which printer, option and copies every cash document takes on each PC, and the printer paths of
-- the raw-text printers per PC and per window. Every key is a plain integer: the schema run gives
-- each table its generator. The unique indexes hold the "one row per PC" and "one row per PC (or
-- configuration) and document" rules when two stations make their first rows at once: the second
-- insert is refused and that station reads the row the first one stored.

-- One row per PC (CM_NOM_PC the station name, cleaned and upper-cased), plus the shared row
-- "PADRÃO". CM_USA_PDR "S": the PC prints with the rows of "PADRÃO"; "N": with its own.
-- CM_IMP_NFCE and CM_IMP_SAT: "IMP", "PERG", "NIMP", or "PRI" while nobody chose.
CREATE TABLE TAB_CFG_PC_CAIXA (
  CM_COD_CFG_PC_CAIXA INTEGER NOT NULL PRIMARY KEY,
  CM_NOM_PC VARCHAR(100),
  CM_USA_PDR VARCHAR(1),
  CM_IMP_NFCE VARCHAR(10),
  CM_IMP_SAT VARCHAR(10)
);
CREATE UNIQUE INDEX IDX_CFG_PC_CAIXA_PC ON TAB_CFG_PC_CAIXA (CM_NOM_PC);

-- The kinds of cash document, by the name every printing routine asks with.
CREATE TABLE TAB_IMP_CAIXA (
  CM_COD_IMP_CAIXA INTEGER NOT NULL PRIMARY KEY,
  CM_DES_CRI VARCHAR(100)
);
CREATE UNIQUE INDEX IDX_IMP_CAIXA_DES ON TAB_IMP_CAIXA (CM_DES_CRI);

-- One row per configuration and document kind: model ("TINTA", "BOB56" .. "BOB89", "BEMATECH",
-- "DARUMA"), the Bematech configuration (-1 for none), option ("IMP", "PERG", "NIMP") and copies.
CREATE TABLE TAB_CTR_IMP_CAIXA (
  CM_COD_CTR_IMP_CAIXA INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CFG_CAIXA INTEGER,
  CM_COD_IMP_CAIXA INTEGER,
  CM_MOD_ELO_IMP VARCHAR(20),
  CM_COD_CFG_EXT INTEGER DEFAULT -1,
  CM_OPCAO VARCHAR(10),
  CM_QTD_COPIAS INTEGER DEFAULT 1
);
CREATE UNIQUE INDEX IDX_CTR_IMP_CAIXA_CFG_IMP ON TAB_CTR_IMP_CAIXA (CM_COD_CFG_CAIXA, CM_COD_IMP_CAIXA);

-- The named Bematech printer set-ups.
CREATE TABLE TAB_CFG_IMP_MP (
  CM_COD_CFG_IMP_MP INTEGER NOT NULL PRIMARY KEY,
  CM_NOME_CFG VARCHAR(50),
  CM_MOD_ELO INTEGER,
  CM_POR_TA VARCHAR(100),
  CM_MM_PAPEL INTEGER,
  CM_PULA_LIN INTEGER,
  CM_MOD_ELO_BAR VARCHAR(2),
  CM_ALT_BAR INTEGER,
  CM_LRG_BAR INTEGER,
  CM_POS_CAR_BAR INTEGER,
  CM_FONT_BAR INTEGER,
  CM_MRG_BAR INTEGER,
  CM_AUX VARCHAR(15)
);
CREATE UNIQUE INDEX IDX_CFG_IMP_MP_NOME ON TAB_CFG_IMP_MP (CM_NOME_CFG);

-- The PCs known to the Bematech choice of the documents outside the cash, those documents' kinds,
-- and the choice of one PC for one kind (-1 for none).
CREATE TABLE TAB_PC_IMP_MP (
  CM_COD_PC_IMP_MP INTEGER NOT NULL PRIMARY KEY,
  CM_NOME_PC VARCHAR(100)
);
CREATE UNIQUE INDEX IDX_PC_IMP_MP_NOME ON TAB_PC_IMP_MP (CM_NOME_PC);

CREATE TABLE TAB_IMP_MP (
  CM_COD_IMP_MP INTEGER NOT NULL PRIMARY KEY,
  CM_DES_CRI VARCHAR(150)
);
CREATE INDEX IDX_IMP_MP_DES ON TAB_IMP_MP (CM_DES_CRI);

CREATE TABLE TAB_CTR_IMP_MP (
  CM_COD_CTR_IMP_MP INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CFG_IMP_MP INTEGER DEFAULT -1,
  CM_COD_IMP_MP INTEGER,
  CM_COD_PC_IMP_MP INTEGER
);
CREATE UNIQUE INDEX IDX_CTR_IMP_MP_PC_IMP ON TAB_CTR_IMP_MP (CM_COD_PC_IMP_MP, CM_COD_IMP_MP);
CREATE INDEX IDX_CTR_IMP_MP_CFG ON TAB_CTR_IMP_MP (CM_COD_CFG_IMP_MP);

-- The raw-text printer paths: one configuration per PC (CM_NOM_PC the unchanged computer name,
-- "TODOS1" for a PC named "TODOS") plus the shared "TODOS"; CM_USA_PDR "S": the PC uses the paths
-- of "TODOS". One path per configuration and printable pair of window and print kind.
CREATE TABLE TAB_CFG_IMP_MTR (
  CM_COD_CFG_IMP_MTR INTEGER NOT NULL PRIMARY KEY,
  CM_NOM_PC VARCHAR(100),
  CM_USA_PDR VARCHAR(1),
  CM_POR_PC VARCHAR(1)
);
CREATE UNIQUE INDEX IDX_CFG_IMP_MTR_PC ON TAB_CFG_IMP_MTR (CM_NOM_PC);

CREATE TABLE TAB_CAD_IMP_SAO (
  CM_COD_IMP_SAO INTEGER NOT NULL PRIMARY KEY,
  CM_JAN_ELA VARCHAR(50),
  CM_IMP_SAO VARCHAR(100)
);
CREATE UNIQUE INDEX IDX_CAD_IMP_SAO_PAR ON TAB_CAD_IMP_SAO (CM_JAN_ELA, CM_IMP_SAO);

CREATE TABLE TAB_CAD_IMP_MTR (
  CM_COD_IMP_MTR INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CFG_IMP_MTR INTEGER,
  CM_COD_IMP_SAO INTEGER,
  CM_JAN_ELA VARCHAR(50),
  CM_IMP_SAO VARCHAR(100),
  CM_CMH_IMP VARCHAR(255)
);
CREATE UNIQUE INDEX IDX_CAD_IMP_MTR_CFG_SAO ON TAB_CAD_IMP_MTR (CM_COD_CFG_IMP_MTR, CM_COD_IMP_SAO);
-- A print looks its path up by configuration, window key and print kind.
CREATE INDEX IDX_CAD_IMP_MTR_CFG_JAN ON TAB_CAD_IMP_MTR (CM_COD_CFG_IMP_MTR, CM_JAN_ELA, CM_IMP_SAO);
