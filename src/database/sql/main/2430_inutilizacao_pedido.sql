-- A voiding asked of the tax authority is recorded before it is asked, marked 'PE' (asked, its
-- answer not recorded yet): the numbering passes over the range from then on, whatever becomes of
-- the connection, and a repeat of the same range records the authority's answer on that row. A
-- voiding whose answer is recorded, or made only in the program, has none.
ALTER TABLE TAB_INUT_NFE ADD CM_STA_INUT VARCHAR(2);
