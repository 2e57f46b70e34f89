-- A purchase entry made from a supplier's NF-e keeps the reform's totals the note carries (the
-- regular-regime shop's credit); the XML itself is kept whole in CM_XML.
ALTER TABLE TAB_CAD_NF ADD CM_TOT_IBS NUMERIC(18,2), ADD CM_TOT_CBS NUMERIC(18,2), ADD CM_TOT_NF_TOT NUMERIC(18,2);
