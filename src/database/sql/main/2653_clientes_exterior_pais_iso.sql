-- A customer abroad as the national NFS-e names it: the country by its ISO 3166-1 letters (the
-- list the program loads into TAB_PAIS_ISO from its reference table at every update), the city and
-- the state or province of the address abroad (CM_CID_CLI says "EXTERIOR"), and, where its
-- country's tax number (kept as typed in CM_CNPJ_CLI) is not given, why: 0 not on the source
-- document, 1 exempt, 2 not required.
CREATE TABLE TAB_PAIS_ISO (
  CM_COD_ISO VARCHAR(2) NOT NULL PRIMARY KEY,
  CM_COD_NUM VARCHAR(3),
  CM_PAIS VARCHAR(60)
);
INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (2653, 'TAB_PAIS_ISO', 'Países (ISO 3166-1)', 'N');
ALTER TABLE TAB_CAD_CLI ADD CM_PAIS_ISO VARCHAR(2);
ALTER TABLE TAB_CAD_CLI ADD CM_CID_EXT VARCHAR(60);
ALTER TABLE TAB_CAD_CLI ADD CM_EST_EXT VARCHAR(60);
ALTER TABLE TAB_CAD_CLI ADD CM_NAO_NIF VARCHAR(1);
