-- The correction letters of an NF-e, numbered per document; the number is also the event's
-- sequence sent. As the cancellation requests: the key from the table's generator (the event
-- batch number), the authority's XML kept as it came, CM_DAT_HOR_EVT set while a sent letter's
-- answer is still to be known.
CREATE TABLE TAB_CAD_CCE (
  CM_COD_CCE INTEGER NOT NULL PRIMARY KEY,
  CM_COD_DANFE INTEGER NOT NULL,
  CM_NUM_SEQ INTEGER NOT NULL,
  CM_TIP_AMB INTEGER,
  CM_CHV_NFE VARCHAR(50),
  CM_COR_CAO VARCHAR(800),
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
CREATE UNIQUE INDEX UQ_CAD_CCE_SEQ ON TAB_CAD_CCE (CM_COD_DANFE, CM_NUM_SEQ);
