-- The product table: one row per product or part. Sales, service orders, budgets, stock
-- entries, fiscal documents and reports all read it; only the product register writes
-- every column. Money and quantities carry two decimals, the weight three.
-- Defaults of a new row are written by the register, not by the table, so that the
-- purchase-XML import and the quick register can override them the same way.
CREATE TABLE TAB_CAD_PROD (
  CM_COD_EST INTEGER NOT NULL PRIMARY KEY,
  CM_DES_PROD VARCHAR(120),
  CM_APL_PROD VARCHAR(100),
  CM_COD_FAB INTEGER,
  CM_QTD_EST NUMERIC(18,2),
  CM_ENT_EST NUMERIC(18,2),
  CM_SAI_EST NUMERIC(18,2),
  CM_MAX_EST NUMERIC(18,2),
  CM_MIN_EST NUMERIC(18,2),
  CM_VAL_CMP NUMERIC(18,2),
  CM_POR_LCR NUMERIC(18,2),
  CM_VAL_VND NUMERIC(18,2),
  CM_UNI_DAD VARCHAR(2),
  CM_COD_LOC INTEGER,
  CM_COD_ORG VARCHAR(50),
  CM_COD_AUT VARCHAR(50),
  CM_COD_FOR VARCHAR(50),
  CM_OBS VARCHAR(255),
  CM_COD_BAR VARCHAR(254),
  CM_QTD_DSP NUMERIC(18,2),
  CM_QTD_RSV NUMERIC(18,2),
  CM_COD_GRP INTEGER,
  CM_COD_SUB INTEGER,
  CM_COD_ALQ INTEGER,
  CM_VAL_ALQ NUMERIC(18,2),
  CM_SEL_ECT VARCHAR(1),
  CM_CST INTEGER,
  CM_CLS_FSC VARCHAR(10),
  CM_STA_TUS VARCHAR(2),
  CM_TRI_BUT VARCHAR(5),
  CM_IPPT VARCHAR(1),
  CM_DAT_EST DATE,
  CM_ACR_CMP NUMERIC(18,2),
  CM_VAL_CUST NUMERIC(18,2),
  CM_COD_PROD1 VARCHAR(50),
  CM_COD_PROD2 VARCHAR(50),
  CM_COD_PROD3 VARCHAR(50),
  CM_COD_PROD4 VARCHAR(50),
  CM_COD_PROD5 VARCHAR(50),
  CM_COD_PROD6 VARCHAR(50),
  CM_VAL_VRJ NUMERIC(18,2),
  CM_DES_VRJ NUMERIC(18,2),
  CM_NCM VARCHAR(8),
  CM_COD_EAN VARCHAR(100),
  CM_EXT_IPI VARCHAR(5),
  CM_COD_GEN VARCHAR(5),
  CM_LOC_EST VARCHAR(50),
  CM_PESO NUMERIC(18,3),
  CM_CSOSN INTEGER,
  CM_APL_ICA VARCHAR(2000),
  CM_SRZ_ECF VARCHAR(1),
  CM_LMB_REV INTEGER,
  CM_COD_AUT_LMP VARCHAR(50),
  CM_COD_FOR_LMP VARCHAR(50),
  CM_COD_LMP VARCHAR(1),
  CM_ORI_GEM VARCHAR(1),
  CM_PIS_PDR VARCHAR(1),
  CM_COFINS_PDR VARCHAR(1),
  CM_PIS_ST_PDR VARCHAR(1),
  CM_COFINS_ST_PDR VARCHAR(1),
  CM_POR_CNT_TRIB NUMERIC(18,2),
  CM_FONTE_TRIB VARCHAR(30),
  CM_IPI_PDR VARCHAR(1),
  CM_VAL_IVA NUMERIC(18,2),
  CM_ICMS_NFCE_PDR VARCHAR(1),
  CM_ICMS_SAT_PDR VARCHAR(1),
  CM_CSOSN_NFCE VARCHAR(3),
  CM_CEST VARCHAR(7),
  CM_FCP VARCHAR(10),
  CM_ICMS_INTER VARCHAR(10),
  CM_TIP_ITEM VARCHAR(2),
  CM_ALQ_ICMS_SPED NUMERIC(18,2),
  CM_CFOP_ENT VARCHAR(4),
  CM_CFOP_ENT_PDR VARCHAR(1),
  CM_DESTINACAO VARCHAR(10),
  CM_CFOP_SAT VARCHAR(4)
);

-- Product keys; the register, the quick register, the stock entries and the catalogue
-- import all draw from it, so keys never collide between them or between stations.
CREATE SEQUENCE GER_COD_ESTOQUE;

-- The product search matches the typed text as a prefix ("starts with") against the
-- description, the maker's, shop and manufacturer's codes, their cleaned forms and the
-- barcode, and lists by description; the register also looks codes up by equality to
-- keep them unique.
CREATE INDEX IDX_CAD_PROD_DES ON TAB_CAD_PROD (CM_DES_PROD);
CREATE INDEX IDX_CAD_PROD_ORG ON TAB_CAD_PROD (CM_COD_ORG);
CREATE INDEX IDX_CAD_PROD_AUT ON TAB_CAD_PROD (CM_COD_AUT);
CREATE INDEX IDX_CAD_PROD_FOR ON TAB_CAD_PROD (CM_COD_FOR);
CREATE INDEX IDX_CAD_PROD_AUT_LMP ON TAB_CAD_PROD (CM_COD_AUT_LMP);
CREATE INDEX IDX_CAD_PROD_FOR_LMP ON TAB_CAD_PROD (CM_COD_FOR_LMP);
CREATE INDEX IDX_CAD_PROD_BAR ON TAB_CAD_PROD (CM_COD_BAR);

-- The search filters by maker, group and subgroup, and the registers of makers, groups,
-- subgroups, locations and ICMS rates count the products that use a row before deleting it.
CREATE INDEX IDX_CAD_PROD_FAB ON TAB_CAD_PROD (CM_COD_FAB);
CREATE INDEX IDX_CAD_PROD_GRP ON TAB_CAD_PROD (CM_COD_GRP, CM_COD_SUB);
CREATE INDEX IDX_CAD_PROD_SUB ON TAB_CAD_PROD (CM_COD_SUB);
CREATE INDEX IDX_CAD_PROD_LOC ON TAB_CAD_PROD (CM_COD_LOC);
CREATE INDEX IDX_CAD_PROD_ALQ ON TAB_CAD_PROD (CM_COD_ALQ);

-- The register walks products by key both ways and opens on the highest one; an ascending
-- index cannot serve MAX or a descending walk.
CREATE DESCENDING INDEX IDX_CAD_PROD_COD_DESC ON TAB_CAD_PROD (CM_COD_EST);
