-- The kit picker reads a kit's application rows and lines; the deliverers' list asks whether a
-- deliverer is on any sale.
CREATE INDEX IDX_APLICACAO_KIT_KIT ON TAB_APLICACAO_KIT (CM_COD_KIT);
CREATE INDEX IDX_APLICACAO_COD_KIT ON TAB_APLICACAO (CM_COD_KIT);
CREATE INDEX IDX_VND_BAL_ENTREGADOR ON TAB_VND_BAL (CM_COD_ENTREGADOR);

-- One history row for each change of a sale's situation, in the same update, with the user the
-- sale names for it and the server's date and time. A null on either side is no change.
SET TERM ^ ;
CREATE OR ALTER TRIGGER TAB_VND_BAL_BU0 FOR TAB_VND_BAL ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  IF (OLD.CM_COD_SITUACAO <> NEW.CM_COD_SITUACAO) THEN
    INSERT INTO TAB_LOG_SITUACAO (CM_COD_LOG, CM_COD_SITUACAO, CM_COD_USR, CM_NOM_USR, CM_DATA,
                                  CM_HORA, CM_COD_OS, CM_COD_VND)
    VALUES (GEN_ID(GEN_LOG_SIT, 1), NEW.CM_COD_SITUACAO, NEW.CM_COD_USR_SITUACAO,
            NEW.CM_USR_SITUACAO, CURRENT_DATE, CURRENT_TIME, -1, NEW.CM_COD_VND);
END^
SET TERM ; ^
