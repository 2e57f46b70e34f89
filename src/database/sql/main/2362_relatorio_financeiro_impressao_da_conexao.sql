-- The custom finance reports' print buffer holds a print's lines for the connection that wrote them
-- only, as the cash flow's does: another station never sees them, and a print cut short by a lost
-- connection or a killed program leaves none behind. The run codes and keys still come from their
-- generators.
RECREATE GLOBAL TEMPORARY TABLE TAB_IMP_RELAT_FIN (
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
  CM_COL6_BOLD VARCHAR(1)
) ON COMMIT PRESERVE ROWS;
CREATE INDEX TAB_IMP_RELAT_FIN_RELAT_IDX ON TAB_IMP_RELAT_FIN (CM_COD_RELAT);
