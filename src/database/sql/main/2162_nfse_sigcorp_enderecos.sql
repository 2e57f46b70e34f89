-- The twelve addresses of the SigCorp services: Londrina and Bauru, test and production, send,
-- consult and cancel.
INSERT INTO TAB_SIGCORP_URL VALUES (1, '4113700', 'http://{HOST}/ws/v1_03/sigiss_ws.php?wsdl', 'T', 'ENVIO', 'GerarNota');
INSERT INTO TAB_SIGCORP_URL VALUES (2, '4113700', 'http://{HOST}/ws/v1_03/sigiss_ws.php?wsdl', 'T', 'CONSULTA', 'ConsultarNfseServicoPrestado');
INSERT INTO TAB_SIGCORP_URL VALUES (3, '4113700', 'http://{HOST}/ws/v1_03/sigiss_ws.php?wsdl', 'T', 'CANCELAR', 'CancelarNota');
INSERT INTO TAB_SIGCORP_URL VALUES (4, '4113700', 'https://{HOST}/ws/v1_03/sigiss_ws.php?wsdl', 'P', 'ENVIO', 'GerarNota');
INSERT INTO TAB_SIGCORP_URL VALUES (5, '4113700', 'https://{HOST}/ws/v1_03/sigiss_ws.php?wsdl', 'P', 'CONSULTA', 'ConsultarNfseServicoPrestado');
INSERT INTO TAB_SIGCORP_URL VALUES (6, '4113700', 'https://{HOST}/ws/v1_03/sigiss_ws.php?wsdl', 'P', 'CANCELAR', 'CancelarNota');
INSERT INTO TAB_SIGCORP_URL VALUES (7, '3506003', 'https://{HOST}/testebauru/ws/sigiss_ws.php', 'T', 'ENVIO', 'GerarNota');
INSERT INTO TAB_SIGCORP_URL VALUES (8, '3506003', 'https://{HOST}/testebauru/ws/sigiss_ws.php', 'T', 'CONSULTA', 'ConsultarNfseServicoPrestado');
INSERT INTO TAB_SIGCORP_URL VALUES (9, '3506003', 'https://{HOST}/testebauru/ws/sigiss_ws.php', 'T', 'CANCELAR', 'CancelarNota');
INSERT INTO TAB_SIGCORP_URL VALUES (10, '3506003', 'https://{HOST}/bauru/ws/sigiss_ws.php', 'P', 'ENVIO', 'GerarNota');
INSERT INTO TAB_SIGCORP_URL VALUES (11, '3506003', 'https://{HOST}/bauru/ws/sigiss_ws.php', 'P', 'CONSULTA', 'ConsultarNfseServicoPrestado');
INSERT INTO TAB_SIGCORP_URL VALUES (12, '3506003', 'https://{HOST}/bauru/ws/sigiss_ws.php', 'P', 'CANCELAR', 'CancelarNota');
