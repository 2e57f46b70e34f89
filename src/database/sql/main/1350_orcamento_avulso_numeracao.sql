-- Walk-in budgets ("OC", origin "AVU") have a number series of their own, apart from customer
-- budgets and service orders. The generator is made when missing and set so that the next number
-- handed out lies past every walk-in budget number already stored.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GER_OC_AV_NUM')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GER_OC_AV_NUM';
END^
SET TERM ; ^

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE MAIOR BIGINT;
  DECLARE VARIABLE ATUAL BIGINT;
BEGIN
  SELECT COALESCE(MAX(CM_NUM_OS), 0) FROM TAB_CAD_OS
   WHERE CM_TIP = 'OC' AND CM_TIP_ORC = 'AVU'
    INTO :MAIOR;
  EXECUTE STATEMENT 'SELECT GEN_ID(GER_OC_AV_NUM, 0) FROM RDB$DATABASE' INTO :ATUAL;
  -- The number drawn is the generator's next value plus one.
  IF (MAIOR - 1 > ATUAL) THEN
    EXECUTE STATEMENT 'SELECT GEN_ID(GER_OC_AV_NUM, ' || (MAIOR - 1 - ATUAL) || ') FROM RDB$DATABASE' INTO :ATUAL;
END^
SET TERM ; ^
