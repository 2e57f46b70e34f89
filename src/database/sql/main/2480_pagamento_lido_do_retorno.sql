-- The return file (TAB_RET_LIDO) whose line settled a slip receivable: the bank's file again in
-- other bytes (the same bank, agreement, number and date) brings the same payments, which are not
-- booked twice, while another file paying an equal part of the slip on the same day is another
-- payment.
ALTER TABLE TAB_PGT_VND ADD CM_COD_RET INTEGER;
