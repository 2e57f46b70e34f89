-- The station sending an RPS: "Emitir" takes the row by a conditional update (CM_ENV_EST, its
-- station, CM_ENV_INI, when it took it) before anything is numbered or sent, and lets it go when
-- the send and its consult end, so two stations pressing "Emitir" for one order send it once. A
-- station that died while sending leaves the row taken; after a quarter of an hour another may take it.
ALTER TABLE TAB_RPS_ZV ADD CM_ENV_EST VARCHAR(60);
ALTER TABLE TAB_RPS_ZV ADD CM_ENV_INI TIMESTAMP;
