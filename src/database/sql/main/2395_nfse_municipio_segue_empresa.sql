-- The NFS-e settings rows keep the company's municipality: an RPS takes its place of service and
-- its provider's city from them, and a company moved to another city went on issuing for the old
-- one until its NFS-e settings window happened to be opened and saved. When the company's
-- municipality changes, every family's settings row that follows it takes the new one at once
-- (São Paulo's own row, TAB_CFG_NFSE, serves that one city and is left alone; FGMAISS's keeps no
-- city).
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_CAD_AUT_NFSE_MUNICIPIO FOR TAB_CAD_AUT ACTIVE AFTER UPDATE POSITION 30 AS
BEGIN
  IF (OLD.CM_COD_MUN IS NOT DISTINCT FROM NEW.CM_COD_MUN OR COALESCE(TRIM(NEW.CM_COD_MUN), '') = '') THEN
    EXIT;
  UPDATE TAB_CFG_NFSE_ZV SET CM_COD_MUN = NEW.CM_COD_MUN, CM_CID = NEW.CM_CID, CM_UF = NEW.CM_UF;
  UPDATE TAB_CFG_NFSE_BETHA SET CM_COD_MUN = NEW.CM_COD_MUN, CM_CID = NEW.CM_CID, CM_UF = NEW.CM_UF;
  UPDATE TAB_CFG_NFSE_SALVADOR SET CM_COD_MUN = NEW.CM_COD_MUN, CM_CID = NEW.CM_CID, CM_UF = NEW.CM_UF;
  UPDATE TAB_CFG_NFSE_SIGCORP SET CM_COD_MUN = NEW.CM_COD_MUN, CM_CID = NEW.CM_CID, CM_UF = NEW.CM_UF;
  UPDATE TAB_CFG_NFSE_IPM SET CM_COD_MUN = NEW.CM_COD_MUN, CM_CID = NEW.CM_CID, CM_UF = NEW.CM_UF;
  UPDATE TAB_CFG_NFSE_ACESSOR SET CM_COD_MUN = NEW.CM_COD_MUN, CM_CID = NEW.CM_CID, CM_UF = NEW.CM_UF;
  IF (TRIM(NEW.CM_COD_MUN) SIMILAR TO '[0-9]{1,9}') THEN
    UPDATE TAB_CFG_NFSE_SIAPPA SET CM_COD_MUN = CAST(TRIM(NEW.CM_COD_MUN) AS INTEGER), CM_CID = NEW.CM_CID, CM_UF = NEW.CM_UF;
END^
SET TERM ; ^
