-- The deliverers who take counter sales to the customers, with what each earns per delivery (a
-- fixed amount and a percentage of the sale's delivery fee). The nickname is how the sales show
-- a deliverer, so no two share it; nor a CPF (an empty one is stored as null, which repeats).
CREATE TABLE TAB_CAD_ENTREGADOR (
  CM_COD_ENTREGADOR INTEGER NOT NULL PRIMARY KEY,
  CM_NOME VARCHAR(150),
  CM_APE_LID VARCHAR(100),
  CM_CPF VARCHAR(15),
  CM_VAL_ENTREGA NUMERIC(18,2) DEFAULT 0,
  CM_OBS BLOB SUB_TYPE 0,
  CM_TEL VARCHAR(15),
  CM_MAIL VARCHAR(100),
  CM_RADIO VARCHAR(15),
  CM_POR_CNT NUMERIC(18,2) DEFAULT 0,
  CM_ATIVO VARCHAR(2) DEFAULT 'S'
);
CREATE UNIQUE INDEX UNQ_ENTREGADOR_APELIDO ON TAB_CAD_ENTREGADOR (CM_APE_LID);
CREATE UNIQUE INDEX UNQ_ENTREGADOR_CPF ON TAB_CAD_ENTREGADOR (CM_CPF);
CREATE INDEX IDX_ENTREGADOR_NOME ON TAB_CAD_ENTREGADOR (CM_NOME);
