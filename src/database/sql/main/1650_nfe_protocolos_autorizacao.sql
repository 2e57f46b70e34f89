-- The authorisation protocols the tax authority returned for a document: one row per recording
-- (a consult that finds the authorisation again appends another), read by the document in key
-- order. CM_DAT_HORA_RCB keeps the whole receipt time with its UTC offset
-- ("2017-05-22T10:20:30-03:00"), as the nfeProc rebuilt from the row must carry it; the reason
-- takes the layout's 255 characters, so that no authorisation is refused for a long text.
CREATE TABLE TAB_PRT_AUT_NFE (
  CM_COD_PRT_AUT INTEGER NOT NULL PRIMARY KEY,
  CM_COD_DANFE INTEGER NOT NULL,
  CM_NUM_PRT VARCHAR(15),
  CM_TIP_AMB VARCHAR(1),
  CM_VER_APL VARCHAR(30),
  CM_CHA_VE_NFE VARCHAR(50),
  CM_DAT_HORA_RCB VARCHAR(30),
  CM_DIG_VAL VARCHAR(40),
  CM_STA_TUS VARCHAR(5),
  CM_MOT_IVO VARCHAR(255)
);
CREATE INDEX IDX_PRT_AUT_NFE_DANFE ON TAB_PRT_AUT_NFE (CM_COD_DANFE, CM_COD_PRT_AUT);
CREATE INDEX IDX_CAB_DANFE_CHAVE ON TAB_CAB_DANFE (CM_CHA_VE_NFE);
