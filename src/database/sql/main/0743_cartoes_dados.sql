-- The acquirer a brand takes when its own is not in the SAT list.
INSERT INTO TAB_CREDNC_CARTAO (CM_COD_CREDNC, CM_NOME, CM_CNPJ) VALUES ('999', 'OUTROS', NULL);
