-- The CBS's reference rate of each year as the shop types it once the Senate fixes it (empty: the
-- one the calendar ships holds). The CBS a document carries is derived from it on the day (in 2027
-- and 2028 the reference less the calendar's reduction), so CM_ALQ_CBS keeps only the rate the
-- law itself fixed (2026).
ALTER TABLE TAB_ALQ_IBSCBS ADD CM_ALQ_REF_CBS NUMERIC(9,4);
