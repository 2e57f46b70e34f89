-- The finder's list is read in the order chosen, a screenful at a time: walking these indexes
-- hands the first rows over without sorting the whole catalogue first.
CREATE INDEX IDX_CAD_SV_NOM ON TAB_CAD_SV (CM_NOM_SV);
CREATE INDEX IDX_CAD_SV_COD ON TAB_CAD_SV (CM_COD_SVS);
