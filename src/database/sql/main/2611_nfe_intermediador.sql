-- Who the sale was made through, for a sale at a distance (internet, phone, home delivery,
-- other): 0 the shop's own site or counter, 1 a third party's platform (a marketplace or a
-- delivery platform), with that platform's CNPJ and the shop's identifier there (the CNPJ as typed, with its punctuation).
ALTER TABLE TAB_CAB_DANFE ADD CM_IND_INTERMED INTEGER;
ALTER TABLE TAB_CAB_DANFE ADD CM_CNPJ_INTERMED VARCHAR(18);
ALTER TABLE TAB_CAB_DANFE ADD CM_ID_INTERMED VARCHAR(60);
