-- The description key of the registers stored so far: the first row (lowest key) of each
-- description takes it, later repetitions keep NULL, a blank description repeats freely.
UPDATE TAB_CAD_CXA C SET CM_DES_CXA_CHV = C.CM_DES_CXA
 WHERE TRIM(C.CM_DES_CXA) <> ''
   AND NOT EXISTS (SELECT 1 FROM TAB_CAD_CXA O WHERE O.CM_DES_CXA = C.CM_DES_CXA AND O.CM_COD_CXA < C.CM_COD_CXA);
-- The key follows the description on every write (the register list, plain SQL); a row whose
-- description repeated before the rule held keeps its empty key while its description stays.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_CAD_CXA_CHV_BIU FOR TAB_CAD_CXA ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  IF (INSERTING OR NEW.CM_DES_CXA IS DISTINCT FROM OLD.CM_DES_CXA) THEN
    NEW.CM_DES_CXA_CHV = IIF(TRIM(NEW.CM_DES_CXA) = '', NULL, NEW.CM_DES_CXA);
  ELSE
    NEW.CM_DES_CXA_CHV = OLD.CM_DES_CXA_CHV;
END^
SET TERM ; ^
