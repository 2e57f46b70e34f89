-- Keys of new rows (TDMPrincipal::Incrementa) come from one generator per table, so that stations
-- saving at once never take the same number. Each row names the generator that serves a table's
-- key column; COMPLETA_GERADORES (the next script) fills it, and the schema runner runs that
-- procedure as the last step of every run, so a table added by a later script gets its generator
-- without the script saying so.
CREATE TABLE TAB_GER_CHV (
  CM_NOM_TAB VARCHAR(31) NOT NULL,
  CM_NOM_CMP VARCHAR(31) NOT NULL,
  CM_NOM_GER VARCHAR(31) NOT NULL,
  CONSTRAINT PK_TAB_GER_CHV PRIMARY KEY (CM_NOM_TAB, CM_NOM_CMP)
);
CREATE UNIQUE INDEX IX_TAB_GER_CHV_GER ON TAB_GER_CHV (CM_NOM_GER);
