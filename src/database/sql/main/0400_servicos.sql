-- The services catalogue: one row per workshop service that orders, budgets, counter sales and
-- fiscal documents bill. Text columns without a stated width hold 20 characters. The register
-- writes the defaults of a new row, so the table has none.
CREATE TABLE TAB_CAD_SV (
  CM_COD_SV INTEGER NOT NULL PRIMARY KEY,
  CM_COD_SVS VARCHAR(50),
  CM_NOM_SV VARCHAR(50),
  CM_DES_SV VARCHAR(500),
  CM_APL_SV VARCHAR(200),
  CM_COD_TIP INTEGER,
  CM_COD_CLA INTEGER,
  CM_DUR_CAO INTEGER,
  CM_VAL_MIN VARCHAR(1),
  CM_VAL_SV NUMERIC(18,2),
  CM_VAL_CUST NUMERIC(18,2),
  CM_PER_CMS NUMERIC(18,2),
  CM_GAR_TIA INTEGER,
  CM_LMB_REV INTEGER,
  CM_STA_TUS VARCHAR(2),
  CM_SRZ_ECF VARCHAR(1),
  CM_CST INTEGER,
  CM_TRI_BUT VARCHAR(2),
  CM_SV_ECF VARCHAR(20),
  CM_IPPT VARCHAR(1),
  CM_COD_LST_SV VARCHAR(20),
  CM_SOT_TRIB_ISSQN VARCHAR(1),
  CM_VAL_ALQ NUMERIC(18,2),
  CM_IND_ISS_SV INTEGER,
  CM_IND_INCENT_SV INTEGER,
  CM_COD_SV_NFE VARCHAR(20),
  CM_NUM_PROC_SV VARCHAR(30),
  CM_POR_CNT_TRIB NUMERIC(18,2),
  CM_FONTE_TRIB VARCHAR(30),
  CM_PIS_PDR VARCHAR(1),
  CM_PIS_ST_PDR VARCHAR(1),
  CM_COFINS_PDR VARCHAR(1),
  CM_COFINS_ST_PDR VARCHAR(1)
);
-- Service types, a grouping used to filter services in lists and finders.
CREATE TABLE TAB_TIP_SV (
  CM_COD_TIP INTEGER NOT NULL PRIMARY KEY,
  CM_DES_TIP VARCHAR(30)
);
-- Service classes: the value per minute of the services priced by the minute. The five classes
-- come with the database; no window adds or deletes one.
CREATE TABLE TAB_CAD_CLA (
  CM_COD_CLA INTEGER NOT NULL PRIMARY KEY,
  CM_DES_CLA VARCHAR(1),
  CM_VAL_MIN NUMERIC(18,2)
);
-- The price each supplier charges for a service it performs for the workshop.
CREATE TABLE TAB_VAL_SV_FOR (
  CM_COD_VAL_SV_FOR INTEGER NOT NULL PRIMARY KEY,
  CM_COD_FOR INTEGER,
  CM_COD_SV INTEGER,
  CM_VAL_SV NUMERIC(18,2),
  CM_ULT_ATU DATE
);
-- Supplies a service consumes, laid into an order's consumables when the service is put on it:
-- a catalogue product (CM_COD_EST above 0) or a loose supply (-1) described by its own texts.
CREATE TABLE TAB_INSUMO_SV (
  CM_COD_INSUMO_SV INTEGER NOT NULL PRIMARY KEY,
  CM_COD_SV INTEGER,
  CM_COD_EST INTEGER,
  CM_QTD NUMERIC(18,2),
  CM_UNID VARCHAR(2),
  CM_CODIGO VARCHAR(50),
  CM_DESCRICAO VARCHAR(120)
);
-- Every list of a service's satellites reads them by the service.
CREATE INDEX IDX_VAL_SV_FOR_SV ON TAB_VAL_SV_FOR (CM_COD_SV);
CREATE INDEX IDX_INSUMO_SV_SV ON TAB_INSUMO_SV (CM_COD_SV);
CREATE INDEX IDX_INSUMO_SV_EST ON TAB_INSUMO_SV (CM_COD_EST);
CREATE INDEX IDX_VEC_SV_SV ON TAB_VEC_SV (CM_COD_SV);
CREATE INDEX IDX_CAD_SV_TIP ON TAB_CAD_SV (CM_COD_TIP);
CREATE INDEX IDX_CAD_SV_CLA ON TAB_CAD_SV (CM_COD_CLA);
