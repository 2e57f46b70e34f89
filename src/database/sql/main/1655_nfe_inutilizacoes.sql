-- The NF-e and NFC-e number ranges voided, at the tax authority or only in the program: the
-- numbering skips every number a range of its model, series and environment holds. The key comes
-- from the table's generator, made by the runner's last step.
CREATE TABLE TAB_INUT_NFE (
  CM_COD_INUT INTEGER NOT NULL PRIMARY KEY,
  CM_MOD_ELO VARCHAR(2),
  CM_SER_IE VARCHAR(3),
  CM_NUM_INI NUMERIC(18,2),
  CM_NUM_FIM NUMERIC(18,2),
  CM_ANO INTEGER,
  CM_JUS_TIF VARCHAR(255),
  CM_TIP_AMB VARCHAR(1),
  CM_ENV_GOV VARCHAR(1),
  CM_DAT_PRT DATE,
  CM_HOR_PRT TIME,
  CM_NUM_PRT VARCHAR(15)
);
CREATE INDEX IX_INUT_NFE_NUMERACAO ON TAB_INUT_NFE (CM_MOD_ELO, CM_TIP_AMB);
CREATE INDEX IX_INUT_NFE_PRT ON TAB_INUT_NFE (CM_DAT_PRT);
