-- Payment-control rows whose order no longer exists: drafts of killed programs and unsaved orders
-- removed by "Cancelar" left the row their header had posted. Nothing can reach such a row (it is
-- read by its order), so it goes; a row of an order that exists, cancelled or not, and a sale's
-- row stay.
DELETE FROM TAB_CTR_PGT P
WHERE P.CM_COD_OS > 0
  AND (P.CM_COD_VND IS NULL OR P.CM_COD_VND <= 0)
  AND NOT EXISTS (SELECT 1 FROM TAB_CAD_OS O WHERE O.CM_COD_OS = P.CM_COD_OS);
