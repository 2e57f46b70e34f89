-- The standard text of each kind of e-mail: what the send window loads for the kind (subject,
-- copies, message) and the account its e-mails go out through (-1 the installation's default
-- account, -5 the signed-in user's own, 1 and up a row of TAB_CTAS_EMAIL). One row per kind,
-- found by the kind's name ("tpOS" ...).
CREATE TABLE TAB_PDR_EMAIL (
  CM_COD_PDR_EMAIL INTEGER NOT NULL PRIMARY KEY,
  CM_COD_USR INTEGER,
  CM_TIP_MAIL VARCHAR(30),
  CM_ASU_NTO VARCHAR(50),
  CM_CC VARCHAR(200),
  CM_CCO VARCHAR(200),
  CM_MSG BLOB SUB_TYPE TEXT,
  CM_NOT_FIC VARCHAR(1),
  CM_HTML VARCHAR(1),
  CM_COD_CTA_EMAIL INTEGER
);

CREATE UNIQUE INDEX TAB_PDR_EMAIL_TIPO_IDX ON TAB_PDR_EMAIL (CM_TIP_MAIL);
