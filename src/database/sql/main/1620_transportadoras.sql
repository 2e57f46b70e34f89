-- The carriers an NF-e names for the goods it ships. The legal name is stored in capitals and may
-- not repeat: its key column (the name trimmed, in capitals) is kept by the trigger under a unique
-- index, so two stations saving the same name at once cannot both store it, whatever case each
-- typed it in.
CREATE TABLE TAB_CAD_TRANSP (
  CM_COD_TRANSP INTEGER NOT NULL PRIMARY KEY,
  CM_RAZ_SOC VARCHAR(150),
  CM_CNPJ VARCHAR(20),
  CM_IE VARCHAR(20),
  CM_END VARCHAR(150),
  CM_NUM_END VARCHAR(10),
  CM_BAI VARCHAR(50),
  CM_CID VARCHAR(70),
  CM_UF VARCHAR(2),
  CM_CEP VARCHAR(10),
  CM_TEL1 VARCHAR(15),
  CM_TEL2 VARCHAR(15),
  CM_RADIO VARCHAR(20),
  CM_CTO VARCHAR(30),
  CM_MAIL VARCHAR(200),
  CM_SITE VARCHAR(200),
  CM_STA_TUS VARCHAR(2),
  CM_RAZ_SOC_CHV VARCHAR(150)
);
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_CAD_TRANSP_CHV_BIU FOR TAB_CAD_TRANSP ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  NEW.CM_RAZ_SOC_CHV = IIF(TRIM(COALESCE(NEW.CM_RAZ_SOC, '')) = '', NULL, UPPER(TRIM(NEW.CM_RAZ_SOC)));
END^
SET TERM ; ^
-- A refusal names its index, and the register answers with the rule's own notice.
CREATE UNIQUE INDEX UNQ_CAD_TRANSP_RAZ_SOC ON TAB_CAD_TRANSP (CM_RAZ_SOC_CHV);
