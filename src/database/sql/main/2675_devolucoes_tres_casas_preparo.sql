-- The lines of a customer return give back what a sale's or an order's line holds, and those
-- lines now keep their quantities to the thousandth: a return of 1,255 of a line of 1,255 gives
-- back 1,255, not 1,26 (worth more than the line was). The returned and the exchanged quantity
-- are made again at three decimals: new columns here, the values copied by the next script, the
-- old columns dropped and the new ones given their names and places by the one after. No view,
-- trigger or routine reads these two columns.
ALTER TABLE TAB_ITEM_DEV_PROD_CLI ADD CM_QTD_DEV_3 NUMERIC(18,3), ADD CM_QTD_TROCA_3 NUMERIC(18,3);
