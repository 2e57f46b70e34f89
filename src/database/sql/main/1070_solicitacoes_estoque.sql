-- Stock-room requests of order and sale lines: one row per step ("SOLICITADO", "ENTREGUE",
-- "DEVOLVIDO"); a line's newest row (highest key) is its status. For an order line CM_COD_PK is
-- the line's TAB_PEC_OS.CM_COD_POS, CM_TIP_ORIG "OS", CM_NUM_ORIG the order's number and
-- CM_COD_VND -1. Who asked and for whom are kept by code and by nickname (-5 / "ESTOQUE" for the
-- stock room).
CREATE TABLE TAB_SOLI_ESTOQUE (
  CM_COD_SOLI_ESTOQUE INTEGER NOT NULL PRIMARY KEY,
  CM_TIPO VARCHAR(20),
  CM_TIP_ORIG VARCHAR(5),
  CM_NUM_ORIG INTEGER,
  CM_COD_PK INTEGER,
  CM_COD_OS INTEGER,
  CM_COD_VND INTEGER,
  CM_COD_USR_POR INTEGER,
  CM_COD_USR_PARA INTEGER,
  CM_USR_POR VARCHAR(50),
  CM_USR_PARA VARCHAR(50),
  CM_DATA DATE
);
CREATE INDEX IDX_SOLI_ESTOQUE_PK ON TAB_SOLI_ESTOQUE (CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG);
CREATE INDEX IDX_SOLI_ESTOQUE_OS ON TAB_SOLI_ESTOQUE (CM_COD_OS);
