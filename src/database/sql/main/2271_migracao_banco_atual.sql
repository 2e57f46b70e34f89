-- A database that holds nothing of the older program's model (none of its own tables, none of
-- its status codes) is never migrated: its groups are recorded done here, once, so that live
-- rows of today's model (portfolio instalments, commissions, vehicles) are never taken for older
-- ones at a later start (undated: the model database runs its scripts at build time). A database
-- of the older program reaches this script with its older tables and codes, and its groups stay
-- due until their run ends well.
INSERT INTO TAB_MIGRACAO_FEITA (CM_NOM_PASSO, CM_DAT_HOR, CM_ESTACAO, CM_USUARIO)
SELECT G.NOME, NULL, NULL, NULL
FROM (SELECT CAST('GRUPO FATURA' AS VARCHAR(60)) AS NOME FROM RDB$DATABASE
      UNION ALL SELECT 'GRUPO FINANCEIRO' FROM RDB$DATABASE
      UNION ALL SELECT 'GRUPO COMISSOES' FROM RDB$DATABASE
      UNION ALL SELECT 'GRUPO VEICULOS' FROM RDB$DATABASE) G
WHERE NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('TAB_EST_ORN', 'TAB_ITE_STR', 'TAB_FOR_PGT_EST'))
  AND NOT EXISTS (SELECT 1 FROM TAB_CAD_OS WHERE CM_STA_TUS IN ('OK', 'PD'))
  AND NOT EXISTS (SELECT 1 FROM TAB_VND_BAL WHERE CM_STA_TUS IN ('PGO', 'CAN', 'EFT', 'ABE', 'ORC'))
  AND NOT EXISTS (SELECT 1 FROM TAB_MIGRACAO_FEITA F WHERE F.CM_NOM_PASSO = G.NOME);
