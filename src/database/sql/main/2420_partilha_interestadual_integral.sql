-- Since 2019 the whole interstate difference of a sale to a final consumer who pays no ICMS goes
-- to the destination state, and the authority refuses any other share for a document of that
-- year. The tables' shares (seeded 40, a product's own rows 60) become 100; a document of 2019 on
-- not yet sent (no batch, or still "PR") takes the whole difference for the destination, so that
-- its next send carries the share the authority takes. Sent and authorised documents stay as
-- they were issued.
UPDATE TAB_ICMS_INTER SET CM_PERC_PARTILHA_INTER = 100
WHERE CM_PERC_PARTILHA_INTER IS DISTINCT FROM 100;

UPDATE TAB_ICMS_INTER_PROD SET CM_PERC_PARTILHA_INTER = 100
WHERE CM_PERC_PARTILHA_INTER IS DISTINCT FROM 100;

UPDATE TAB_ITEM_DANFE I SET
  I.CM_TOT_PART_DEST_INTER = COALESCE(I.CM_TOT_PART_DEST_INTER, 0) + COALESCE(I.CM_TOT_PART_ORIG_INTER, 0),
  I.CM_TOT_PART_ORIG_INTER = 0,
  I.CM_PERC_PARTILHA_INTER = 100
WHERE I.CM_PERC_PARTILHA_INTER IS NOT NULL AND I.CM_PERC_PARTILHA_INTER > 0 AND I.CM_PERC_PARTILHA_INTER <> 100
  AND EXISTS (SELECT 1 FROM TAB_CAB_DANFE C WHERE C.CM_COD_DANFE = I.CM_COD_DANFE
              AND C.CM_DAT_EMI >= DATE '2019-01-01' AND COALESCE(C.CM_FIN_ALD, 1) = 1)
  AND NOT EXISTS (SELECT 1 FROM TAB_LOTE_DANFE L WHERE L.CM_COD_DANFE = I.CM_COD_DANFE
                  AND COALESCE(L.CM_STA_TUS, 'PR') <> 'PR');

UPDATE TAB_CAB_DANFE C SET
  C.CM_TOT_ICMS_DEST_INTER = COALESCE(C.CM_TOT_ICMS_DEST_INTER, 0) + COALESCE(C.CM_TOT_ICMS_ORIG_INTER, 0),
  C.CM_TOT_ICMS_ORIG_INTER = 0
WHERE COALESCE(C.CM_TOT_ICMS_ORIG_INTER, 0) <> 0
  AND C.CM_DAT_EMI >= DATE '2019-01-01' AND COALESCE(C.CM_FIN_ALD, 1) = 1
  AND NOT EXISTS (SELECT 1 FROM TAB_LOTE_DANFE L WHERE L.CM_COD_DANFE = C.CM_COD_DANFE
                  AND COALESCE(L.CM_STA_TUS, 'PR') <> 'PR');
