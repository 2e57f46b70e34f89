-- The XMLs stored so far, byte for byte, into the binary column; the text column goes and the
-- binary one takes its name.
UPDATE TAB_CAD_NF SET CM_XML_BIN = CM_XML WHERE CM_XML IS NOT NULL;
ALTER TABLE TAB_CAD_NF DROP CM_XML;
ALTER TABLE TAB_CAD_NF ALTER COLUMN CM_XML_BIN TO CM_XML;
