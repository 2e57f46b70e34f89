-- A representative's fingerprint template is bytes of any value, which a text blob turns into
-- text of the database's character set (bytes without a letter there are lost). The column
-- becomes a binary blob like the customers' and the users' ones, keeping its rows: a binary
-- column beside it here, the copy, then the swap.
ALTER TABLE TAB_CAD_REP ADD CM_DIG_TAL_BIN BLOB SUB_TYPE 0;
