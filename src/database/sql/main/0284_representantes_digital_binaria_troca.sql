-- The text column goes; the binary one takes its name.
ALTER TABLE TAB_CAD_REP DROP CM_DIG_TAL;
