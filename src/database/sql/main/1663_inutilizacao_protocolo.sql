-- A range voided at the tax authority keeps what the authority answered: its protocol number,
-- date and time go in CM_NUM_PRT, CM_DAT_PRT and CM_HOR_PRT (the fiscal books select by the date),
-- and the procInutNFe, the signed request with the authority's answer, as the bytes it came in.
ALTER TABLE TAB_INUT_NFE ADD CM_XML_INUT BLOB SUB_TYPE 0;
