-- The import declaration's number takes up to 15 characters in layout 4.00, where the single
-- import declaration (DUIMP) stands beside the DI, and the drawback act up to 20: the columns are
-- widened to the layout's sizes (a text column grows in place, every number stored keeps its value).
ALTER TABLE TAB_ITEM_DANFE ALTER COLUMN CM_NUM_DI TYPE VARCHAR(15);
ALTER TABLE TAB_ADICOES_II ALTER COLUMN CM_NUM_DRAW TYPE VARCHAR(20);
