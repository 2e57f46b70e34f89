-- The quick finder looks names up by any part of them ("contains"), which no index on the name can
-- serve: a rare text read the whole register. Every run of three characters of a customer's name
-- and trade name, as stored, is kept here with the customer's code, so a typed text is looked up
-- by its three-character pieces and only those customers go through the exact LIKE.
CREATE TABLE TAB_CLI_TRI (
  CM_TRI VARCHAR(3) NOT NULL,
  CM_COD_CLI INTEGER NOT NULL,
  CONSTRAINT PK_CLI_TRI PRIMARY KEY (CM_TRI, CM_COD_CLI)
);
