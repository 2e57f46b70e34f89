-- Two stations saving the same new description at once cannot both store it; the refusal names
-- this index and the register list answers with its own notice.
CREATE UNIQUE INDEX UNQ_CAD_CXA_DES ON TAB_CAD_CXA (CM_DES_CXA_CHV);
