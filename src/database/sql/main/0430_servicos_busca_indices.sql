-- The service finder's "starts with" reads ranges of the name and the code in capitals
-- (STARTING WITH on the same expression), whatever case a row was stored in.
CREATE INDEX IDX_CAD_SV_UP_NOM ON TAB_CAD_SV COMPUTED BY (UPPER(CM_NOM_SV));
CREATE INDEX IDX_CAD_SV_UP_COD ON TAB_CAD_SV COMPUTED BY (UPPER(CM_COD_SVS));
