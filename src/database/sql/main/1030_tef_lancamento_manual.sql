-- A card payment confirmed at the terminal that could not be booked by itself (its brand has no
-- card register, its origin is not an invoice, its cash day is closed, its invoice is gone): "S"
-- until someone books it by hand, so it is neither lost nor booked twice.
ALTER TABLE TAB_TEF ADD CM_LAN_MANUAL VARCHAR(1) DEFAULT 'N';
