-- What the cash screen reads and writes on counter sales, and the indexes of its lists.
-- The sale's own CPF or CNPJ, shown on the sent-to-cash list; the date a register sent it to the
-- customer's portfolio; who named its customer (-1: the cash screen). Added only when missing,
-- so the counter sales' own scripts may bring them in either order.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE PROCEDURE ADICIONA (COLUNA VARCHAR(31), TIPO VARCHAR(20)) AS
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'TAB_VND_BAL' AND RDB$FIELD_NAME = :COLUNA)) THEN
      EXECUTE STATEMENT 'ALTER TABLE TAB_VND_BAL ADD ' || COLUNA || ' ' || TIPO;
  END
BEGIN
  EXECUTE PROCEDURE ADICIONA('CM_CPF_CLI', 'VARCHAR(25)');
  EXECUTE PROCEDURE ADICIONA('CM_DAT_ENV_CARTEIRA', 'DATE');
  EXECUTE PROCEDURE ADICIONA('CM_COD_USR_CLI', 'INTEGER');
END^
SET TERM ; ^

-- The sent-to-cash list reads the few documents in "CAIXA" out of every order, sale and loose
-- receipt; the portfolio sums read a customer's documents in "CARTEIRA".
CREATE INDEX IDX_CAD_OS_STA_TUS ON TAB_CAD_OS (CM_STA_TUS);
CREATE INDEX IDX_VND_BAL_STA_TUS ON TAB_VND_BAL (CM_STA_TUS);
CREATE INDEX IDX_REC_IBO_STA_TUS ON TAB_REC_IBO (CM_STA_TUS);
-- The invoice tab lists a period's invoices.
CREATE INDEX IDX_FATURA_DAT_EMI ON TAB_FATURA (CM_DAT_EMI);
