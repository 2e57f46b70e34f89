-- The quick search's kinds, in the order the list shows them: the caption and the kind code the
-- program searches by. Read only.
CREATE TABLE TAB_AUX_PESQ (
  CM_COD_AUX_PESQ INTEGER NOT NULL PRIMARY KEY,
  CM_DES_CRI VARCHAR(100),
  CM_TIPO VARCHAR(5)
);
