-- A nickname names one professional: the orders and sales find him by it, and the register
-- refuses one already taken before it stores. The register writes the nickname's key with the
-- row, and the unique index on the key refuses the second of two stations that checked the same
-- nickname at the same moment. Other writers (imports, plain SQL) may repeat a nickname, as
-- databases brought from the older program do and the manager picker allows (the lowest code
-- first): their rows carry no key, so no upgrade or import breaks on a repetition. A nickname
-- changed without its key loses it, lest a stale key hold a nickname no row has.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_CAD_FUN_CHV_BIU FOR TAB_CAD_FUN ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  IF (UPDATING AND NEW.CM_APL_FUN IS DISTINCT FROM OLD.CM_APL_FUN
      AND NEW.CM_APL_FUN_CHV IS NOT DISTINCT FROM OLD.CM_APL_FUN_CHV) THEN
    NEW.CM_APL_FUN_CHV = NULL;
END^
SET TERM ; ^
CREATE UNIQUE INDEX UNQ_CAD_FUN_APL ON TAB_CAD_FUN (CM_APL_FUN_CHV);
