-- A customer's fingerprint template is bytes of any value, which a text blob refuses when they
-- are no text in the connection's character set (the enrolment could not store a real template,
-- and the finders could not read one back as it was). The column becomes a binary blob, like the
-- users' one, keeping its rows: a binary column beside it here, the copy, then the swap.
ALTER TABLE TAB_CAD_CLI ADD CM_DIG_TAL_BIN BLOB SUB_TYPE 0;
