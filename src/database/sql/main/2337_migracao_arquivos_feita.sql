-- The shipped tables and files (the CEST codes, the FGMAISS municipality codes, the NF-e and São
-- Paulo NFS-e schemas) are refreshed once in the life of a database of the older program, at the
-- start that migrates it, over the copies its folders and tables hold from before. A database that
-- holds nothing of the older program's model reads them from the program itself: its group is
-- recorded done here, once, as the other groups are.
INSERT INTO TAB_MIGRACAO_FEITA (CM_NOM_PASSO, CM_DAT_HOR, CM_ESTACAO, CM_USUARIO)
SELECT 'GRUPO ARQUIVOS', NULL, NULL, NULL FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('TAB_EST_ORN', 'TAB_ITE_STR', 'TAB_FOR_PGT_EST'))
  AND NOT EXISTS (SELECT 1 FROM TAB_CAD_OS WHERE CM_STA_TUS IN ('OK', 'PD'))
  AND NOT EXISTS (SELECT 1 FROM TAB_VND_BAL WHERE CM_STA_TUS IN ('PGO', 'CAN', 'EFT', 'ABE', 'ORC'))
  AND NOT EXISTS (SELECT 1 FROM TAB_MIGRACAO_FEITA WHERE CM_NOM_PASSO = 'GRUPO ARQUIVOS');
