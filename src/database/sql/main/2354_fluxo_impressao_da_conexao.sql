-- The print buffer of the cash flow and of the account statement holds the lines of a print for
-- the connection that wrote them only: another station never sees them, and they go with the
-- connection, so a print cut short by a lost connection or a killed program leaves none behind.
-- The run codes and keys still come from their generators.
RECREATE GLOBAL TEMPORARY TABLE TAB_IMP_FLUXO (
  CM_COD_PK INTEGER NOT NULL PRIMARY KEY,
  CM_COD_RELAT INTEGER,
  CM_COL1_TXT VARCHAR(100),
  CM_COL1_BOLD VARCHAR(1),
  CM_COL2_TXT VARCHAR(100),
  CM_COL2_BOLD VARCHAR(1),
  CM_COL3_TXT VARCHAR(100),
  CM_COL3_BOLD VARCHAR(1),
  CM_COL4_TXT VARCHAR(100),
  CM_COL4_BOLD VARCHAR(1),
  CM_COL5_TXT VARCHAR(100),
  CM_COL5_BOLD VARCHAR(1),
  CM_COL6_TXT VARCHAR(100),
  CM_COL6_BOLD VARCHAR(1),
  CM_COL7_TXT VARCHAR(100),
  CM_COL7_BOLD VARCHAR(1),
  CM_COL8_TXT VARCHAR(100),
  CM_COL8_BOLD VARCHAR(1),
  CM_COL9_TXT VARCHAR(100),
  CM_COL9_BOLD VARCHAR(1),
  CM_COL10_TXT VARCHAR(100),
  CM_COL10_BOLD VARCHAR(1),
  CM_COL11_TXT VARCHAR(100),
  CM_COL11_BOLD VARCHAR(1),
  CM_COL12_TXT VARCHAR(100),
  CM_COL12_BOLD VARCHAR(1)
) ON COMMIT PRESERVE ROWS;
CREATE INDEX TAB_IMP_FLUXO_RELAT_IDX ON TAB_IMP_FLUXO (CM_COD_RELAT);
