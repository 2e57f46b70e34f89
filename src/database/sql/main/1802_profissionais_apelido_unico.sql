-- A nickname names one professional: the orders and sales find him by it. The key follows the
-- nickname through its trigger, and the unique index refuses the second of two stations that
-- checked the same nickname at the same moment.
EXECUTE PROCEDURE REGRA_UNICA_GATILHO 'TAB_CAD_FUN', 'CM_APL_FUN';
CREATE UNIQUE INDEX UNQ_CAD_FUN_APL ON TAB_CAD_FUN (CM_APL_FUN_CHV);
