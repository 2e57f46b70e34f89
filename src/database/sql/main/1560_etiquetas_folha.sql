-- Label sheets for ordinary printers: one row per sheet model (measures in millimetres), and the
-- batch buffer the entries list and the product report fill before the batch window prints it.
-- The buffer carries the station that filled it (CM_ESTACAO): every station reads and empties
-- only its own rows, so two stations preparing batches at once never take each other's labels.
CREATE TABLE TAB_IMP_ETQ (
  CM_COD_IMP INTEGER NOT NULL PRIMARY KEY,
  CM_NOM_IMP VARCHAR(50),
  CM_TOP_INI NUMERIC(18,2),
  CM_MRG_INI NUMERIC(18,2),
  CM_DST_HOR NUMERIC(18,2),
  CM_DST_VRT NUMERIC(18,2),
  CM_ALT_ETQ NUMERIC(18,2),
  CM_LRG_ETQ NUMERIC(18,2),
  CM_QTD_CL INTEGER,
  CM_QTD_LN INTEGER,
  CM_TAM_FNT INTEGER,
  CM_ALT_BAR NUMERIC(18,2),
  CM_TIP_BAR VARCHAR(30) DEFAULT 'CodeUPC_A',
  CM_CAM_PO VARCHAR(20) DEFAULT 'BAR',
  CM_TXT_BAR VARCHAR(10) DEFAULT 'bcoNone',
  CM_IMP_DES VARCHAR(1) DEFAULT 'S',
  CM_IMP_COD VARCHAR(1) DEFAULT 'S',
  CM_IMP_COD_FAB VARCHAR(1) DEFAULT 'N',
  CM_IMP_BAR VARCHAR(1) DEFAULT 'S',
  CM_IMP_VAL VARCHAR(1) DEFAULT 'S',
  CM_IMP_LOC VARCHAR(1) DEFAULT 'N',
  CM_IMP_APLIC VARCHAR(1) DEFAULT 'N',
  CM_IMP_FAB VARCHAR(1) DEFAULT 'N',
  CM_IMP_COD_INT VARCHAR(1) DEFAULT 'S'
);

CREATE TABLE TAB_AUX_IMP_ETQ (
  CM_COD_AUT INTEGER NOT NULL PRIMARY KEY,
  CM_COD_EST INTEGER,
  CM_QTD_IMP INTEGER,
  CM_IMP_ESS VARCHAR(1),
  CM_ESTACAO VARCHAR(60)
);

CREATE INDEX IDX_AUX_IMP_ETQ_ESTACAO ON TAB_AUX_IMP_ETQ (CM_ESTACAO);
