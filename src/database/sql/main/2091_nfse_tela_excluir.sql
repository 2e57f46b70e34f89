-- Deleting an RPS already issued or cancelled ("Excluir RPS" of "PREPARAR NFS-e") deletes the
-- shop's only copy of a fiscal note: it asks for a right of its own, with every user's and
-- kind's right row for it.
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (2091, 'Excluir NFS-e emitida', -1, 'ADM');
EXECUTE PROCEDURE COMPLETA_PERMISSOES;
