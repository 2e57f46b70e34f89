-- The entries already repeating keep the day of the entry that made them (see the script before).
UPDATE TAB_RECORRENCIA R SET R.CM_DIA_VENC = (SELECT EXTRACT(DAY FROM C.CM_DAT_VENC) FROM TAB_CONTAS C
  WHERE C.CM_COD_CONTA = R.CM_COD_CONTA)
WHERE R.CM_COD_CONTA > 0;
