-- The administrative changes of the NFS-e control lists (a note's situation or protocol set by
-- hand) ask, besides the support password, for a right of their own, with every user's and
-- kind's right row for it.
INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (2216, 'Alterar situação ou protocolo da NFS-e', -1, 'ADM');
EXECUTE PROCEDURE COMPLETA_PERMISSOES;
