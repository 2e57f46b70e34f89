-- Notices and questions a user may silence: one row per message code and user, made the first
-- time the user meets the message ("S"), turned "N" when he ticks the box not to see it again.
-- CM_FORM is the window that first asked, in lower case. The built-in user (-1) has rows too,
-- so the user column refers to no table.
CREATE TABLE TAB_MOSTRAR_MSG (
  CM_COD_MSG INTEGER NOT NULL,
  CM_COD_USR INTEGER NOT NULL,
  CM_FORM VARCHAR(60),
  CM_MOSTRAR VARCHAR(1) DEFAULT 'S' NOT NULL,
  CONSTRAINT PK_TAB_MOSTRAR_MSG PRIMARY KEY (CM_COD_MSG, CM_COD_USR)
);
