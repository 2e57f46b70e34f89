-- The our-numbers of new bank slips: one generator for every station, so two never take the same.
CREATE SEQUENCE GEN_NOS_NUM;
