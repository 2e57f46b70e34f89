-- A return file already read is told by its bytes alone (CM_HASH, unique). The bank's number and
-- date of a file (CM_CHV_ARQ) stay recorded but no longer refuse another file that carries them:
-- the bank sends a file again in full after a cut copy, and its titles not yet settled must settle
-- then (each title settles once whatever file brings it).
DROP INDEX UNQ_RET_LIDO_CHAVE;
