-- The product values an Argox field may show (the columns of the label's product query) and the
-- barcode kinds with their letter in PPLA, their selector in PPLB and the rules their data
-- follows. There is no kind 11.
INSERT INTO TAB_CAMPOS_ARGOX VALUES (1, 'Descrição', 'CM_DES_PROD', 'TEXTO');
INSERT INTO TAB_CAMPOS_ARGOX VALUES (2, 'Cód. Loja', 'CM_COD_AUT', 'TEXTO');
INSERT INTO TAB_CAMPOS_ARGOX VALUES (3, 'Cód. Fabricante', 'CM_COD_FOR', 'TEXTO');
INSERT INTO TAB_CAMPOS_ARGOX VALUES (4, 'Cód. Interno', 'CM_COD_EST', 'INTEIRO');
INSERT INTO TAB_CAMPOS_ARGOX VALUES (5, 'Cód. Barras', 'CM_COD_BAR', 'TEXTO');
INSERT INTO TAB_CAMPOS_ARGOX VALUES (6, 'Localização', 'LOCAL', 'TEXTO');
INSERT INTO TAB_CAMPOS_ARGOX VALUES (7, 'Aplicação', 'APLICACAO', 'TEXTO');
INSERT INTO TAB_CAMPOS_ARGOX VALUES (8, 'Fabricante', 'FABRICANTE', 'TEXTO');

INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (1, '3 of 9', 'S', 'S', 'A', '3', 8, 2, 'S', 'S', 0, 0, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (2, '3 of 9 checksum', 'N', 'S', '', '3C', 8, 3, 'S', 'S', 0, 0, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (3, 'UPC-A', 'S', 'S', 'B', 'UA0', 6, 3, 'N', 'S', 11, 11, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (4, 'UPC-E', 'S', 'S', 'C', 'UE0', 6, 3, 'N', 'S', 6, 6, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (5, '2 of 5 (I25)', 'S', 'S', 'D', '2', 5, 3, 'N', 'S', 0, 0, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (6, '128 A', 'S', 'S', 'E', '1A', 6, 3, 'S', 'S', 0, 0, '0', 'A');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (7, '128 B', 'S', 'S', 'E', '1B', 6, 3, 'S', 'S', 0, 0, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (8, '128 C', 'S', 'S', 'E', '1C', 6, 3, 'S', 'S', 0, 0, '0', 'C');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (9, 'EAN-13', 'S', 'S', 'F', 'E30', 6, 3, 'N', 'S', 12, 12, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (10, 'EAN-8', 'S', 'S', 'G', 'E80', 6, 3, 'N', 'S', 7, 7, '0', '');
INSERT INTO TAB_TIPO_BARRAS_ARGOX VALUES (12, 'Codabar', 'S', 'S', 'I', 'K', 8, 3, 'S', 'S', 3, 0, '0', '');
