-- The rules that refuse a repeated value were a check followed by an insert: stations that
-- checked at the same moment all stored (four stations typing the same 50 customers stored 150).
-- Each rule gets a key column that the database keeps (next scripts) under a unique index, so
-- the second station's post is refused. The key holds exactly what the rule compares, NULL where
-- the rule does not apply, and rows that already repeat a value keep NULL in all but the first.
--
-- Customers: the same name with the same document (no document counting as one), and the
-- document alone while the shop requires it (CM_PED_CPF).
ALTER TABLE TAB_CAD_CLI ADD CM_NOM_DOC_CHV VARCHAR(170), ADD CM_CNPJ_CHV VARCHAR(20);
-- The small registers' descriptions (and the ICMS rate's value) that may not repeat.
ALTER TABLE TAB_TIP_SV ADD CM_DES_TIP_CHV VARCHAR(30);
ALTER TABLE TAB_CAD_COR ADD CM_COR_CHV VARCHAR(20);
ALTER TABLE TAB_CAD_MOTOR ADD CM_MOTOR_CHV VARCHAR(20);
ALTER TABLE TAB_CAD_COMBUSTIVEL ADD CM_COMBUSTIVEL_CHV VARCHAR(20);
ALTER TABLE TAB_CAD_TRANSMISSAO ADD CM_TRANSMISSAO_CHV VARCHAR(20);
ALTER TABLE TAB_CAD_MKT ADD CM_DES_CRI_CHV VARCHAR(50);
ALTER TABLE TAB_LOCAL_PROD ADD CM_DES_CRI_CHV VARCHAR(300);
ALTER TABLE TAB_CAD_ALQ ADD CM_VAL_ALQ_CHV NUMERIC(9,2);
ALTER TABLE TAB_GRP_PROD ADD CM_DES_GRP_CHV VARCHAR(50);
ALTER TABLE TAB_CAD_FAB ADD CM_DES_FAB_CHV VARCHAR(50);
-- The shop's own code of products, and the services' own code. The maker's code and the bar code
-- stay checks of the registers only: catalogues loaded in bulk repeat them (two makers' parts
-- under one number, one bar code on two packings), and the database must take such rows.
ALTER TABLE TAB_CAD_PROD ADD CM_COD_AUT_CHV VARCHAR(50);
ALTER TABLE TAB_CAD_SV ADD CM_COD_SVS_CHV VARCHAR(50);

-- Fills a key column from its expression, then empties it on every row but the first (lowest
-- key) of each repeated value: the old repetitions stay as they are, and the index can be made.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE REGRA_UNICA_PREENCHE (TABELA VARCHAR(31), CHAVE VARCHAR(31), COLUNA VARCHAR(31),
                                                EXPRESSAO VARCHAR(500))
AS
  DECLARE C INTEGER;
  DECLARE V VARCHAR(300);
  DECLARE ANT VARCHAR(300);
  DECLARE PRIMEIRA SMALLINT = 1;
BEGIN
  EXECUTE STATEMENT 'UPDATE ' || TABELA || ' SET ' || COLUNA || ' = ' || EXPRESSAO;
  -- Sorted by the value, equal values come together.
  FOR EXECUTE STATEMENT 'SELECT ' || CHAVE || ', ' || COLUNA || ' FROM ' || TABELA || ' WHERE ' || COLUNA
                        || ' IS NOT NULL ORDER BY 2, 1' INTO :C, :V DO
  BEGIN
    IF (PRIMEIRA = 0 AND V = ANT) THEN
      EXECUTE STATEMENT ('UPDATE ' || TABELA || ' SET ' || COLUNA || ' = NULL WHERE ' || CHAVE || ' = ?') (C);
    ANT = V;
    PRIMEIRA = 0;
  END
END^

-- The trigger of a rule whose key is the column itself (the small registers): the key follows the
-- column when it changes, and stays as it was otherwise.
CREATE OR ALTER PROCEDURE REGRA_UNICA_GATILHO (TABELA VARCHAR(31), COLUNA VARCHAR(31))
AS
BEGIN
  EXECUTE STATEMENT 'CREATE OR ALTER TRIGGER ' || TABELA || '_CHV_BIU FOR ' || TABELA
                    || ' ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS BEGIN NEW.' || COLUNA || '_CHV = IIF(INSERTING OR NEW.'
                    || COLUNA || ' IS DISTINCT FROM OLD.' || COLUNA || ', NEW.' || COLUNA || ', OLD.' || COLUNA || '_CHV); END';
END^
SET TERM ; ^
