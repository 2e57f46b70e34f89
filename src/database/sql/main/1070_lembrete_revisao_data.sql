-- The date a revision reminder falls due, which the reminder list filters and sorts by: the
-- line's exit date plus its reminder days, kept in step with both on every insert and update
-- (an order saved with an exit date, a reminder typed or postponed). No exit date or no reminder
-- days: no date.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_PEC_OS_LMB_BIU FOR TAB_PEC_OS ACTIVE BEFORE INSERT OR UPDATE POSITION 20 AS
BEGIN
  IF (NEW.CM_SAI_OS IS NOT NULL AND COALESCE(NEW.CM_LMB_REV, 0) > 0) THEN
    NEW.CM_AVI_DAT = DATEADD(NEW.CM_LMB_REV DAY TO NEW.CM_SAI_OS);
  ELSE
    NEW.CM_AVI_DAT = NULL;
END^

CREATE OR ALTER TRIGGER TAB_SVC_OS_LMB_BIU FOR TAB_SVC_OS ACTIVE BEFORE INSERT OR UPDATE POSITION 20 AS
BEGIN
  IF (NEW.CM_SAI_OS IS NOT NULL AND COALESCE(NEW.CM_LMB_REV, 0) > 0) THEN
    NEW.CM_AVI_DAT = DATEADD(NEW.CM_LMB_REV DAY TO NEW.CM_SAI_OS);
  ELSE
    NEW.CM_AVI_DAT = NULL;
END^
SET TERM ; ^
