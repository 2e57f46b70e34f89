-- The system's default ICMS matrix: 729 rows, one per origin and destination state. This script
-- holds the inserts alone because restoring the defaults (the data-repair job of the matrix)
-- empties TAB_CTR_ICMS_UF and runs it again, in the same transaction.
--
-- The states are numbered 1 to 27 in the alphabetical order of their codes and the key is
-- (origin - 1) x 27 + destination. Within one state the rate is its internal rate: 17, 17.5 in
-- RO, 18 in the states below. Between two states it is the interstate rate of the Federal
-- Senate's Resolution 22/1989: 7 from MG, PR, RJ, RS, SC and SP to any state outside that group,
-- 12 for every other pair.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE UFS VARCHAR(54) = 'ACALAMAPBACEDFESGOMAMGMSMTPAPBPEPIPRRJRNRORRRSSCSESPTO';
  DECLARE ORIGEM INTEGER = 1;
  DECLARE DESTINO INTEGER;
  DECLARE UF_ORIGEM VARCHAR(2);
  DECLARE UF_DESTINO VARCHAR(2);
  DECLARE ALIQUOTA NUMERIC(18,2);
BEGIN
  WHILE (ORIGEM <= 27) DO
  BEGIN
    UF_ORIGEM = SUBSTRING(UFS FROM 2 * ORIGEM - 1 FOR 2);
    DESTINO = 1;
    WHILE (DESTINO <= 27) DO
    BEGIN
      UF_DESTINO = SUBSTRING(UFS FROM 2 * DESTINO - 1 FOR 2);
      IF (ORIGEM = DESTINO) THEN
      BEGIN
        IF (UF_ORIGEM = 'RO') THEN
          ALIQUOTA = 17.5;
        ELSE IF (UF_ORIGEM IN ('AM', 'AP', 'BA', 'DF', 'MA', 'MG', 'PB', 'PE', 'PR', 'RJ', 'RN', 'RS', 'SE', 'SP', 'TO')) THEN
          ALIQUOTA = 18;
        ELSE
          ALIQUOTA = 17;
      END
      ELSE IF (UF_ORIGEM IN ('MG', 'PR', 'RJ', 'RS', 'SC', 'SP')
               AND UF_DESTINO NOT IN ('MG', 'PR', 'RJ', 'RS', 'SC', 'SP')) THEN
        ALIQUOTA = 7;
      ELSE
        ALIQUOTA = 12;
      INSERT INTO TAB_CTR_ICMS_UF (CM_COD_CTR_ICMS, CM_ALQ_ICMS, CM_UF_ORI_GEM, CM_COD_UF_ORI_GEM, CM_UF_DEST, CM_COD_UF_DEST)
        VALUES ((:ORIGEM - 1) * 27 + :DESTINO, :ALIQUOTA, :UF_ORIGEM, :ORIGEM, :UF_DESTINO, :DESTINO);
      DESTINO = DESTINO + 1;
    END
    ORIGEM = ORIGEM + 1;
  END
END^
SET TERM ; ^
