-- The row that stands for "no deliverer" on every sale without one.
INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_CPF, CM_VAL_ENTREGA, CM_TEL, CM_MAIL,
                                CM_RADIO, CM_POR_CNT, CM_ATIVO)
VALUES (-1, 'Não Selecionado', 'Não Selecionado', NULL, 0, NULL, NULL, NULL, 0, 'S');
