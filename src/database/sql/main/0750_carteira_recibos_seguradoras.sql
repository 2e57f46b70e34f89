-- The tables the paid-status checks and the portfolio recalculation read: the payments a
-- customer made towards the portfolio, walk-in receipts, insurer receipts with the orders they
-- group, the CEST codes by NCM and the IBPT rates by NCM. Every integer key is served by the
-- schema run's generators. TAB_CEST has no key: its rows are the published list, loaded whole.

-- One payment a customer made towards the portfolio; the kinds and columns are those of
-- TAB_PGT_VND. Only settled ("S") bank slips count as paid when the settings say so.
CREATE TABLE TAB_PGT_DPL (
  CM_COD_PGT_DPL INTEGER NOT NULL PRIMARY KEY,
  CM_COD_CLI INTEGER,
  CM_TIP_PGT VARCHAR(3),
  CM_VAL_PGT NUMERIC(18,2),
  CM_BAX_PGT VARCHAR(1),
  CM_DAT_PGT TIMESTAMP,
  CM_BOM_PAR DATE,
  CM_DAT_BXA DATE,
  CM_PAR_CEL VARCHAR(10),
  CM_OBS VARCHAR(254),
  CM_COD_BCO INTEGER,
  CM_NOM_BCO VARCHAR(50),
  CM_NUM_AGC VARCHAR(10),
  CM_NUM_CHQ VARCHAR(30),
  CM_BND_CARD VARCHAR(50),
  CM_NUM_CARD VARCHAR(30),
  CM_NUM_APR VARCHAR(20),
  CM_TIP_CARD VARCHAR(30),
  CM_COD_CARD INTEGER,
  CM_COD_OPE INTEGER,
  CM_NOM_OPE VARCHAR(50),
  CM_COD_BND INTEGER,
  CM_VAL_CARD NUMERIC(18,2),
  CM_NOS_NUM VARCHAR(30),
  CM_BCO_BLT VARCHAR(10),
  CM_TAR_BLT NUMERIC(18,2),
  CM_DES_CNT NUMERIC(18,2),
  CM_VAL_PGO NUMERIC(18,2),
  CM_DES_TIN VARCHAR(100),
  CM_COD_FOR INTEGER,
  CM_LAN_FLX VARCHAR(1),
  CM_EDT_PAR VARCHAR(1),
  CM_LNC_NDO VARCHAR(1)
);
CREATE INDEX TAB_PGT_DPL_CLI_IDX ON TAB_PGT_DPL (CM_COD_CLI);

-- A walk-in receipt: money received for neither an order nor a sale. CM_STA_TUS "CAIXA" while
-- it waits in the cash, then "FATURADA" or "QUITADA" with its invoice, "EM ABERTO" or
-- "CARTEIRA" as the cash sends it.
CREATE TABLE TAB_REC_IBO (
  CM_COD_REC INTEGER NOT NULL PRIMARY KEY,
  CM_DAT_REC DATE,
  CM_RAZ_SOC VARCHAR(200) NOT NULL,
  CM_CNPJ VARCHAR(20),
  CM_IE VARCHAR(20),
  CM_TEL VARCHAR(15),
  CM_EMAIL VARCHAR(255),
  CM_END VARCHAR(200),
  CM_NUM_END VARCHAR(200),
  CM_CMP_END VARCHAR(50),
  CM_PRO_VEN VARCHAR(100),
  CM_VAL_REC NUMERIC(18,2),
  CM_VAL_EXT VARCHAR(255),
  CM_OBS VARCHAR(255),
  CM_VEC VARCHAR(50),
  CM_PLC_VEC VARCHAR(10),
  CM_COR_VEC VARCHAR(50),
  CM_ANO_VEC VARCHAR(10),
  CM_STA_TUS VARCHAR(10)
);

-- An insurer's payment for several orders: "EM ABERTO" until the paid finance entries that
-- point at it (TAB_CONTAS.CM_COD_RECEB_SEG) cover its total, then "QUITADA".
CREATE TABLE TAB_RECEB_SEG (
  CM_COD_RECEB_SEG INTEGER NOT NULL PRIMARY KEY,
  CM_COD_SEG INTEGER,
  CM_DATA DATE,
  CM_TOTAL NUMERIC(18,2),
  CM_ACR_CMO NUMERIC(18,2),
  CM_DES_CNT NUMERIC(18,2),
  CM_STA_TUS VARCHAR(15)
);

-- One order of an insurer receipt; an order belongs to one receipt at most.
CREATE TABLE TAB_CTR_RECEB_OS_SEG (
  CM_COD_CTR_RECEB_OS_SEG INTEGER NOT NULL PRIMARY KEY,
  CM_COD_RECEB_SEG INTEGER,
  CM_COD_SEG INTEGER,
  CM_COD_OS INTEGER,
  CM_VALOR NUMERIC(18,2)
);
CREATE INDEX TAB_CTR_RECEB_OS_SEG_OS_IDX ON TAB_CTR_RECEB_OS_SEG (CM_COD_OS);
CREATE INDEX TAB_CTR_RECEB_OS_SEG_REC_IDX ON TAB_CTR_RECEB_OS_SEG (CM_COD_RECEB_SEG);

-- The CEST code of goods by NCM; a shorter NCM stands for every code that starts with it.
CREATE TABLE TAB_CEST (
  CEST VARCHAR(7),
  NCM VARCHAR(8),
  DESCRICAO VARCHAR(1000)
);

-- The approximate tax percentages IBPT publishes per NCM; CM_COD_IBPT is the line of the
-- loaded file.
CREATE TABLE TAB_NCM_IBPT (
  CM_COD_IBPT INTEGER NOT NULL PRIMARY KEY,
  CM_NCM VARCHAR(8),
  CM_DES_CRI VARCHAR(255),
  CM_EXC_CAO INTEGER,
  CM_TAB_ELA INTEGER,
  CM_ALQ_NAC NUMERIC(18,2),
  CM_ALQ_IMP NUMERIC(18,2),
  CM_ALQ_UF NUMERIC(18,2),
  CM_VER_SAO VARCHAR(10)
);

-- Whether a professional sells products on orders and budgets ("S"), as the settings window
-- counts it. Everyone does, as before the column was there, until the staff register says
-- otherwise; a database that has it already keeps it. The payment rows of an order or a sale,
-- and the finance entries of an insurer receipt, are read by that key: each gets an index unless
-- one starting with the column is there already.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE PROCEDURE INDICE (TABELA VARCHAR(31), COLUNA VARCHAR(31), NOME VARCHAR(31)) AS
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES I
                      JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME
                     WHERE I.RDB$RELATION_NAME = :TABELA AND S.RDB$FIELD_NAME = :COLUNA
                       AND S.RDB$FIELD_POSITION = 0)) THEN
      EXECUTE STATEMENT 'CREATE INDEX ' || NOME || ' ON ' || TABELA || ' (' || COLUNA || ')';
  END
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'TAB_CAD_FUN' AND RDB$FIELD_NAME = 'CM_VND_DOR')) THEN
    EXECUTE STATEMENT 'ALTER TABLE TAB_CAD_FUN ADD CM_VND_DOR VARCHAR(1) DEFAULT ''S''';
  EXECUTE PROCEDURE INDICE('TAB_PGT_VND', 'CM_COD_OS', 'TAB_PGT_VND_OS_IDX');
  EXECUTE PROCEDURE INDICE('TAB_PGT_VND', 'CM_COD_VND', 'TAB_PGT_VND_VND_IDX');
  EXECUTE PROCEDURE INDICE('TAB_CONTAS', 'CM_COD_RECEB_SEG', 'TAB_CONTAS_RECEB_SEG_IDX');
END^
SET TERM ; ^
