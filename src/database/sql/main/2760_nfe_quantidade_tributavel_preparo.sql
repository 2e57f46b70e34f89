-- The NF-e's taxable quantity (qTrib) is the line's own quantity, which the sale's, order's and
-- entry's lines now keep to the thousandth, and which the layout writes with four decimals; at two
-- decimals a line of 0,125 went as 0,13, so vUnTrib times qTrib no longer made the line's value.
-- The column is made again at four decimals, as its commercial twin CM_QTD_VND is: a new column
-- here, the values copied by the next script, the old column dropped and the new one given its
-- name and place by the one after. No view, trigger or routine reads it.
ALTER TABLE TAB_ITEM_DANFE ADD CM_QTD_TRIB_4 NUMERIC(18,4);
