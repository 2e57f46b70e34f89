-- A supplier's NF-e XML is kept in its purchase entry as the file came, byte for byte (it is
-- signed; an 8-bit file stays 8-bit), which a text blob of the connection's character set refuses
-- for a Latin-1 file. The column becomes a binary blob keeping its rows: a binary column beside
-- it here, then the copy and the swap.
ALTER TABLE TAB_CAD_NF ADD CM_XML_BIN BLOB SUB_TYPE 0;
