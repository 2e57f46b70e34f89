-- The indexes a long migration step switched off for its walk (rebuilt once at its end instead of
-- row by row), stored in the transaction that switches them off: a walk a crash cuts short has
-- them switched on again before the step is tried again. Empty outside a migration.
CREATE TABLE TAB_MIGRA_INDICE (
  CM_INDICE VARCHAR(63) NOT NULL,
  CM_TABELA VARCHAR(63) NOT NULL,
  CONSTRAINT PK_MIGRA_INDICE PRIMARY KEY (CM_INDICE)
);
