-- The sales the external synchronisation copied from another installation's database: which
-- database (its creation stamp), the sale's key there and the local sale made of it, so a second
-- run over the same dates copies each sale once.
CREATE TABLE TAB_VND_EXTERNA (
  CM_ORIGEM VARCHAR(40) NOT NULL,
  CM_COD_VND_EXT INTEGER NOT NULL,
  CM_COD_VND INTEGER,
  CONSTRAINT PK_VND_EXTERNA PRIMARY KEY (CM_ORIGEM, CM_COD_VND_EXT)
);
