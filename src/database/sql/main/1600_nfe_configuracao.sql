-- The fiscal-document settings: one row (key 1, made by the configuration window when the table
-- is empty) that the preparation windows and the emission read. The certificate password and the
-- CSC are kept encrypted with the installation's key, so their columns hold the encrypted form,
-- far longer than the typed text.
CREATE TABLE TAB_NFE_CFG (
  CM_COD_CFG INTEGER NOT NULL PRIMARY KEY,
  CM_THU_PRT VARCHAR(255),
  CM_DAT_EMI DATE,
  CM_DAT_VEN DATE,
  CM_UF_EMI VARCHAR(2),
  CM_VER_NFE VARCHAR(20),
  CM_CER_FIC VARCHAR(150),
  CM_CERT_SEL VARCHAR(255),
  CM_TIP_AMB VARCHAR(1),
  CM_TIP_CERT VARCHAR(2),
  CM_CMH_IMG VARCHAR(300),
  CM_EMI_SCAN VARCHAR(1),
  CM_ENV_ZIP VARCHAR(1),
  CM_ZERO_NCM VARCHAR(1),
  CM_NAO_INFO_AUTO VARCHAR(1),
  CM_REG_TRI_ISSQN INTEGER DEFAULT 0,
  CM_SENHA_CERT VARCHAR(1024),
  CM_NUM_SERIE VARCHAR(100),
  CM_NUM_SERIE_NFCE VARCHAR(10),
  CM_VER_NFCE VARCHAR(10),
  CM_TIP_AMB_NFCE VARCHAR(1),
  CM_CFOP_PROD VARCHAR(4),
  CM_CFOP_SV VARCHAR(4),
  CM_ID_CSC VARCHAR(10),
  CM_CSC VARCHAR(1024),
  CM_IMP_NFCE VARCHAR(10),
  CM_MULTI_NUM_ITEM INTEGER,
  CM_CMH_IMP_BOB VARCHAR(200),
  CM_PERG_EMAIL_NFCE VARCHAR(1),
  CM_CSOSN_NFCE VARCHAR(3),
  CM_CNPJ_CONTABILIDADE VARCHAR(20),
  CM_SERIE_NFE VARCHAR(3),
  CM_SERIE_DEV VARCHAR(3),
  CM_SERIE_ENT VARCHAR(3),
  CM_NAT_OPE_NFE VARCHAR(100),
  CM_NAT_OPE_DEV VARCHAR(100),
  CM_NAT_OPE_ENT VARCHAR(100)
);

-- The older table of the tax authorities' addresses, one row per state (or virtual authority),
-- service and environment. The engine resolves its addresses from its services file; the
-- configuration window only reads the rows of the issuing state.
CREATE TABLE TAB_WEB_SV (
  CM_COD_WEB INTEGER NOT NULL PRIMARY KEY,
  CM_UF VARCHAR(10),
  CM_SV VARCHAR(30),
  CM_VER_SAO VARCHAR(15),
  CM_URL VARCHAR(500),
  CM_TIP_AMB VARCHAR(1)
);
CREATE INDEX IDX_WEB_SV_UF ON TAB_WEB_SV (CM_UF, CM_TIP_AMB);
