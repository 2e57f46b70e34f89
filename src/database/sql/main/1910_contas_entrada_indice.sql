-- A product entry is taken by a supplier payment only while no expense of its own carries it, and
-- goes back to "EM ABERTO" only then: the finance entries are looked up by the entry.
CREATE INDEX TAB_CONTAS_NF_IDX ON TAB_CONTAS (CM_COD_NF);
