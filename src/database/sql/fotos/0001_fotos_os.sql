-- Pictures of service orders. The order lives in the main database, so nothing ties CM_COD_OS
-- to a row here; deleting an order leaves its pictures, which are removed one by one.
CREATE TABLE TAB_FOTOS_OS (
  CM_COD_FOTO_OS INTEGER NOT NULL PRIMARY KEY,
  CM_COD_OS INTEGER,
  CM_TITULO VARCHAR(150),
  CM_EXTENSAO VARCHAR(10),
  CM_FOTO BLOB SUB_TYPE 0
);
CREATE INDEX IDX_FOTOS_OS_OS ON TAB_FOTOS_OS (CM_COD_OS);
