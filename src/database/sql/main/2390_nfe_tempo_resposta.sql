-- How long the NF-e and NFC-e sends wait for the authority's reply once connected, in seconds
-- (the settings window's "Tempo de espera da resposta"); empty: 30, the Windows transport's own
-- receive time-out. The connection itself keeps its five seconds.
ALTER TABLE TAB_NFE_CFG ADD CM_TEM_RES INTEGER;
