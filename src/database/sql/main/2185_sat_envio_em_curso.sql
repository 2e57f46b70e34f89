-- When a CF-e's send to the SAT began, server time; empty once its call ended (with or without
-- an answer). A draft whose send is in course elsewhere is not sent again meanwhile, so that two
-- stations never have one draft issued twice.
ALTER TABLE TAB_SAT_CFE ADD CM_DAT_SESSAO TIMESTAMP;
