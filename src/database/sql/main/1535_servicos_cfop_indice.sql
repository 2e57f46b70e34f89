-- One CFOP does not repeat within a service: the register checks before the save, and this index
-- holds the rule when another station saved the same CFOP after the check.
CREATE UNIQUE INDEX UNQ_CFOP_SV_SERVICO ON TAB_CFOP_SV (CM_COD_SV, CM_CFOP);
