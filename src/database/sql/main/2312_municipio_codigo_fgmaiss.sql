-- The municipality's code at the FGMAISS service-invoice provider (four digits as text), loaded
-- from the provider's list by the data-repair job.
ALTER TABLE TAB_MUN_CIP ADD CM_COD_FGMAISS VARCHAR(4);
