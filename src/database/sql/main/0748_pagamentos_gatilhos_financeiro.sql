-- A payment row and its finance entry (TAB_CONTAS, found by CM_COD_PGT) go together: deleting
-- the payment deletes its entries, whose own trigger takes their child entries (a slip's fee,
-- interest and discount) along. Both names the data model gives are kept; the second finds
-- nothing left after the first and deletes nothing. A key below 1 is no payment's: entries that
-- come from no payment carry -1 there, and would all go.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_PGT_VND_BD0 FOR TAB_PGT_VND ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  IF (OLD.CM_COD_PGT > 0) THEN
    DELETE FROM TAB_CONTAS WHERE CM_COD_PGT = OLD.CM_COD_PGT;
END^

CREATE OR ALTER TRIGGER TAB_PGT_VND_BD1 FOR TAB_PGT_VND ACTIVE BEFORE DELETE POSITION 1 AS
BEGIN
  IF (OLD.CM_COD_PGT > 0) THEN
    DELETE FROM TAB_CONTAS WHERE CM_COD_PGT = OLD.CM_COD_PGT;
END^

-- A cash payment without change is posted at its whole amount: when its amount changes (or it
-- becomes such a payment), its entry's amounts follow at once. No change handed back (null)
-- counts as none, as the posting counts it. An update that changes none of these (the posting's
-- own lock on the row) leaves the entry alone.
CREATE OR ALTER TRIGGER TAB_PGT_VND_AU0 FOR TAB_PGT_VND ACTIVE AFTER UPDATE POSITION 0 AS
BEGIN
  IF (NEW.CM_COD_PGT > 0 AND TRIM(NEW.CM_TIP_PGT) = 'DIN' AND COALESCE(NEW.CM_TROCO, 0) = 0
      AND (NEW.CM_VAL_PGT IS DISTINCT FROM OLD.CM_VAL_PGT OR NEW.CM_TROCO IS DISTINCT FROM OLD.CM_TROCO
           OR NEW.CM_TIP_PGT IS DISTINCT FROM OLD.CM_TIP_PGT OR NEW.CM_COD_PGT IS DISTINCT FROM OLD.CM_COD_PGT)) THEN
    UPDATE TAB_CONTAS SET CM_VALOR = NEW.CM_VAL_PGT, CM_VALOR_LAN = NEW.CM_VAL_PGT WHERE CM_COD_PGT = NEW.CM_COD_PGT;
END^
SET TERM ; ^
