-- What the migration of an older database has done, document by document: each step writes the
-- mark of a document in the same transaction as the rows it made from it, so a run stopped
-- halfway goes on from the next document and never moves one twice. A document the step could
-- not move ("D") keeps its reason and is left as it was.
CREATE TABLE TAB_MIGRA_DOC (
  CM_PASSO VARCHAR(30) NOT NULL,
  CM_CHAVE INTEGER NOT NULL,
  CM_SITUACAO VARCHAR(1) DEFAULT 'F',
  CM_MOTIVO VARCHAR(200),
  CONSTRAINT PK_TAB_MIGRA_DOC PRIMARY KEY (CM_PASSO, CM_CHAVE)
);
