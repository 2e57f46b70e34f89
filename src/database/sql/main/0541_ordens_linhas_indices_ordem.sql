-- An order's lines are read in key order ("WHERE CM_COD_OS = ? ORDER BY <key>"). With only the
-- order's index the engine walks the whole primary key in order and filters it (some 12 ms an
-- opening on a million lines); with the order and the key in one index it walks just the order's
-- own entries, already in key order.
CREATE INDEX IDX_PEC_OS_OS_POS ON TAB_PEC_OS (CM_COD_OS, CM_COD_POS);
CREATE INDEX IDX_SVC_OS_OS_SOS ON TAB_SVC_OS (CM_COD_OS, CM_COD_SOS);
CREATE INDEX IDX_INSUMO_OS_OS_COD ON TAB_INSUMO_OS (CM_COD_OS, CM_COD_INSUMO_OS);
