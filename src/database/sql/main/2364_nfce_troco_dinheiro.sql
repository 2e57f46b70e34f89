-- The change a consumer's cash payment gave back: the payment row keeps what the shop kept, and
-- the NFC-e declares the cash tendered (the two together) with the change, as the consumer's
-- receipt prints them.
ALTER TABLE TAB_PGTS_NFE ADD CM_VAL_TROCO NUMERIC(18,2);
