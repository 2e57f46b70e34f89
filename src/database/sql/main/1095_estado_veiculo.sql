-- The state a vehicle arrived in (bodywork, interior, tyres, fuel, mileage), written down at
-- check-in for the customer to sign: one row per order. Left alone when another script made the
-- table already. The order key is unique so two stations opening the same order cannot each
-- start a row of their own.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_EST_ADO_VEC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TAB_EST_ADO_VEC (
      CM_COD_ADO INTEGER NOT NULL PRIMARY KEY,
      CM_COD_OS INTEGER,
      CM_COD_CTR INTEGER,
      CM_TIP_VEC VARCHAR(3),
      CM_KM VARCHAR(30),
      CM_CMB VARCHAR(30),
      CM_PNE VARCHAR(30),
      CM_LAT_ESQ VARCHAR(100),
      CM_LAT_DIR VARCHAR(100),
      CM_FRE_NTE VARCHAR(100),
      CM_TRA_SEI VARCHAR(100),
      CM_SUP_ERI VARCHAR(100),
      CM_INT_ERN VARCHAR(100),
      CM_OBS VARCHAR(255))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_TAB_EST_ADO_VEC_OS')) THEN
    EXECUTE STATEMENT 'CREATE UNIQUE INDEX UQ_TAB_EST_ADO_VEC_OS ON TAB_EST_ADO_VEC (CM_COD_OS)';
END^
SET TERM ; ^
