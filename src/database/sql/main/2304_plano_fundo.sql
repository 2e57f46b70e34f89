-- The main window's composed background: one row, made with its defaults the first time the
-- composer opens. The picture is kept as a bitmap.
CREATE TABLE TAB_PLANO_FUNDO (
  CM_COD_PLANO_FUNDO INTEGER NOT NULL PRIMARY KEY,
  CM_TEXTO VARCHAR(500),
  CM_TXT_ALIGN VARCHAR(20),
  CM_TXT_FONT VARCHAR(60),
  CM_TXT_COR VARCHAR(50),
  CM_MODELO INTEGER,
  CM_COR_FUNDO VARCHAR(50),
  CM_IMG_PROPOR VARCHAR(1),
  CM_IMG_CENTER VARCHAR(1),
  CM_IMG_STRECH VARCHAR(1),
  CM_IMAGEM BLOB SUB_TYPE 0
);
