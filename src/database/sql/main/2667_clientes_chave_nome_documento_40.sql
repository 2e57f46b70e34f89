-- The name rule's stored keys in the document's new width (the trigger makes each one again).
UPDATE TAB_CAD_CLI SET CM_COD_CLI = CM_COD_CLI WHERE CM_NOM_DOC_CHV IS NOT NULL;
