-- The national NFS-e standard on the engine's settings and RPS rows. CM_PADRAO_NAC "S": the shop
-- issues through the national emitter although its city has a provider in the city list (a city
-- outside the list always does). CM_ALQ_CBS: the CBS rate in percent the shop types for the
-- reform's IBS/CBS group. On the RPS: the note's key in CM_NUM_PROT as before (50 digits), the key
-- of the note this one replaces (CM_CHAVE_SUBST, with its reason's code and text) and, on a note
-- replaced, the key of the one that replaced it (CM_SUBST_POR).
ALTER TABLE TAB_CFG_NFSE_ZV ADD CM_PADRAO_NAC VARCHAR(1) DEFAULT 'N';
ALTER TABLE TAB_CFG_NFSE_ZV ADD CM_ALQ_CBS NUMERIC(18,4);
ALTER TABLE TAB_RPS_ZV ADD CM_CHAVE_SUBST VARCHAR(50);
ALTER TABLE TAB_RPS_ZV ADD CM_COD_MOT_SUBST VARCHAR(2);
ALTER TABLE TAB_RPS_ZV ADD CM_MOT_SUBST VARCHAR(255);
ALTER TABLE TAB_RPS_ZV ADD CM_SUBST_POR VARCHAR(50);
