-- Until when the send of a Betha or Ginfes RPS may still be in course, server time: the moment it
-- was taken plus the longest its station waits for the provider. An RPS found sent without a
-- protocol and unknown to the provider goes back to be sent again only after that moment.
ALTER TABLE TAB_RPS_BETHA ADD CM_DAT_ENV_LIM TIMESTAMP;
