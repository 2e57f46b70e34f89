-- "Modo administrativo" > "Alterar situação" of the NFS-e lists rewrites the state of a fiscal
-- note by hand: besides the support password it asks for a right of its own, with every user's
-- and kind's right row for it.
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (2225, 'Alterar situação da NFS-e', -1, 'ADM');
EXECUTE PROCEDURE COMPLETA_PERMISSOES;
