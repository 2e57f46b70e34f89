-- The names that the account, bank, card operator and card brand registers may not repeat get
-- the database's own keys, as the small registers' did (0620-0623): the key column holds what the
-- rule compares (an account's name in capitals, the others as stored), NULL where it does not
-- apply and on the later rows of a name that repeated before the rule held, under a unique index,
-- so two stations saving the same name at once cannot both store it. Cards (a brand with a type)
-- stay a check of their register only: moving a brand's cards to another brand may make two
-- cards alike, which the register then shows and lets the user move apart.
ALTER TABLE TAB_CAD_BCO ADD CM_NOME_CTA_CHV VARCHAR(50), ADD CM_DES_BCO_CHV VARCHAR(50);
ALTER TABLE TAB_BCO ADD CM_DES_BCO_CHV VARCHAR(50);
ALTER TABLE TAB_CAD_OPE ADD CM_NOM_OPE_CHV VARCHAR(50);
ALTER TABLE TAB_CAD_BND ADD CM_NOM_BND_CHV VARCHAR(50);
