-- A taker abroad in the insurers' register as in the customers': the country by its ISO 3166-1
-- letters, the city and the state or province abroad (CM_CID says "EXTERIOR"), and, where the
-- country's tax number (kept as typed in CM_CNPJ) is not given, why: 0 not on the source
-- document, 1 exempt, 2 not required.
ALTER TABLE TAB_CAD_SEG ADD CM_PAIS_ISO VARCHAR(2);
ALTER TABLE TAB_CAD_SEG ADD CM_CID_EXT VARCHAR(60);
ALTER TABLE TAB_CAD_SEG ADD CM_EST_EXT VARCHAR(60);
ALTER TABLE TAB_CAD_SEG ADD CM_NAO_NIF VARCHAR(1);
-- The national layout takes a tax number abroad of up to 40 characters, kept where the CPF/CNPJ
-- is: the document columns of both registers, and the customer's unique keys made of it.
ALTER TABLE TAB_CAD_SEG ALTER COLUMN CM_CNPJ TYPE VARCHAR(40);
ALTER TABLE TAB_CAD_CLI ALTER COLUMN CM_CNPJ_CLI TYPE VARCHAR(40);
ALTER TABLE TAB_CAD_CLI ALTER COLUMN CM_CNPJ_CHV TYPE VARCHAR(40);
ALTER TABLE TAB_CAD_CLI ALTER COLUMN CM_NOM_DOC_CHV TYPE VARCHAR(190);
-- The name rule's key pads the document to its new width. A key that stands follows its columns
-- whenever the row is written (the same key while they stay as they are, the next script makes the
-- stored ones of the new width); a row that repeated a value before the rules held keeps its
-- empty key while its name and document stay.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_CAD_CLI_CHV_BIU FOR TAB_CAD_CLI ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  IF (INSERTING OR NEW.CM_RAZ_SOC IS DISTINCT FROM OLD.CM_RAZ_SOC OR NEW.CM_CNPJ_CLI IS DISTINCT FROM OLD.CM_CNPJ_CLI
      OR OLD.CM_NOM_DOC_CHV IS NOT NULL) THEN
    NEW.CM_NOM_DOC_CHV = IIF(NEW.CM_RAZ_SOC IS NULL, NULL, RPAD(COALESCE(NEW.CM_CNPJ_CLI, ''), 40) || NEW.CM_RAZ_SOC);
  ELSE
    NEW.CM_NOM_DOC_CHV = OLD.CM_NOM_DOC_CHV;
  -- The document alone repeats only while the shop does not require it, as its register checks.
  IF (INSERTING OR NEW.CM_CNPJ_CLI IS DISTINCT FROM OLD.CM_CNPJ_CLI) THEN
    NEW.CM_CNPJ_CHV = CASE WHEN TRIM(NEW.CM_CNPJ_CLI) <> ''
                            AND EXISTS (SELECT 1 FROM TAB_CON_FIG WHERE UPPER(TRIM(CM_PED_CPF)) IN ('S', 'TRUE'))
                           THEN NEW.CM_CNPJ_CLI END;
  ELSE
    NEW.CM_CNPJ_CHV = OLD.CM_CNPJ_CHV;
END^
SET TERM ; ^
