-- One row per transaction that wrote, stored by the database driver just before its commit: when
-- the connection is lost at the commit, the station attaches again and reads whether its row is
-- there, so an operation the server made is not told as lost (and stored twice on its repeat).
-- Rows older than a day are pruned as connections open.
CREATE TABLE TAB_CONF_TRANS (
  CM_MARCA BIGINT NOT NULL,
  CM_DAT_HOR TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  CONSTRAINT PK_CONF_TRANS PRIMARY KEY (CM_MARCA)
);
