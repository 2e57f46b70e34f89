-- The system vehicle table, as far as the initial vehicle-kind question uses it: the kind of
-- each row ("CARRO" light, "MOTO" motorcycle, "TRUCK" heavy; null when not yet given). Its other
-- columns come with the customers and vehicles windows.
CREATE TABLE TAB_VEICULOS (
  CM_TIPO_VEICULO VARCHAR(10)
);

INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA)
SELECT COALESCE(MAX(CM_COD_TAB), 0) + 1, 'TAB_VEICULOS', 'Veículos do sistema', 'S' FROM TAB_TABS_BD;
