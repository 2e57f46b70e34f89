-- A nickname names one professional: the orders and sales find him by it. The key follows the
-- nickname through its trigger, and the unique index refuses the second of two stations that
-- checked the same nickname at the same moment.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_CAD_FUN_CHV_BIU FOR TAB_CAD_FUN ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  NEW.CM_APL_FUN_CHV = IIF(INSERTING OR NEW.CM_APL_FUN IS DISTINCT FROM OLD.CM_APL_FUN, NEW.CM_APL_FUN, OLD.CM_APL_FUN_CHV);
END^
SET TERM ; ^
CREATE UNIQUE INDEX UNQ_CAD_FUN_APL ON TAB_CAD_FUN (CM_APL_FUN_CHV);
