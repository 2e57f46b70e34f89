-- The lock of a migration in progress: its one row (0) is held by the server PC's run in a
-- transaction of its own while the migration lasts. A station starting meanwhile finds it held and
-- does not sign in; a run killed with the program leaves nothing behind, since the engine frees the
-- row with the connection. The row is made by the first run (rows cannot go into a table made in
-- the same transaction).
CREATE TABLE TAB_MIGRACAO_TRAVA (
  CM_COD INTEGER NOT NULL PRIMARY KEY,
  CM_ESTACAO VARCHAR(60),
  CM_INICIO TIMESTAMP
);
