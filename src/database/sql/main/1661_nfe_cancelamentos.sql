-- The cancellation requests of an NF-e, numbered per document (one "PR" at a time; sent ones stay
-- as history). The key, which is also the event batch number sent, comes from the table's
-- generator, made by the runner's last step. The XML columns keep the authority's bytes as they
-- came. CM_DAT_HOR_EVT holds the time of an event sent whose answer is still to be known, so the
-- next send consults the key before sending again.
CREATE TABLE TAB_CANC_NFE (
  CM_COD_CANC_NFE INTEGER NOT NULL PRIMARY KEY,
  CM_COD_DANFE INTEGER NOT NULL,
  CM_NUM_SEQ INTEGER NOT NULL,
  CM_TIP_AMB INTEGER,
  CM_CHV_NFE VARCHAR(50),
  CM_NUM_PROT VARCHAR(50),
  CM_JUS_TIF VARCHAR(800),
  CM_STA_TUS VARCHAR(5),
  CM_XML_ENV BLOB SUB_TYPE 0,
  CM_XML_RET BLOB SUB_TYPE 0,
  CM_XML_PROC BLOB SUB_TYPE 0,
  CM_CNPJ VARCHAR(20),
  CM_ID VARCHAR(60),
  CM_COD_ORG_IBGE INTEGER,
  CM_DAT_HOR_EVT VARCHAR(30),
  CM_XML_PRE BLOB SUB_TYPE 0
);
CREATE UNIQUE INDEX UQ_CANC_NFE_SEQ ON TAB_CANC_NFE (CM_COD_DANFE, CM_NUM_SEQ);
