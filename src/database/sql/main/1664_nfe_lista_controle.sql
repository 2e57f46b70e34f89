-- The control lists read one model's documents of one environment in a period: without this the
-- model index alone walks every document of the model.
CREATE INDEX IDX_CAB_DANFE_LISTA ON TAB_CAB_DANFE (CM_MOD_ELO, CM_TIP_AMB, CM_DAT_EMI);
