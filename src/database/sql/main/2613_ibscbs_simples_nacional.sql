-- The Simples Nacional issuer's IBS and CBS: the shop's regime for them beside its CRT (empty: none
-- written; 1 a Simples issuer that opted for the regular IBS/CBS; 2, 3, 4 a regular one whose option
-- for the Simples is pending) and the effective rates its accountant gives for the note's gTribSN,
-- one row; and each product's activity code of the Simples ("01" resale or sale of goods, the
-- parts counter's, for the rows made before).
CREATE TABLE TAB_IBSCBS_SN (
  CM_COD INTEGER NOT NULL PRIMARY KEY,
  CM_TP_REGIME VARCHAR(1),
  CM_ALQ_IBS_SN NUMERIC(9,4) DEFAULT 0 NOT NULL,
  CM_ALQ_CBS_SN NUMERIC(9,4) DEFAULT 0 NOT NULL
);
ALTER TABLE TAB_CAD_PROD ADD CM_CATIV_SN VARCHAR(2) DEFAULT '01';
