-- Whether the card library keeps its trace on this shop's PCs. Off unless the shop sets it: the
-- trace can hold card data.
ALTER TABLE TAB_CFG_TEF ADD CM_TRACE_TEF VARCHAR(1) DEFAULT 'N';
