-- The disability kinds and the eSocial worker categories the register offers, and the nickname
-- rule's key of the professionals stored so far (a nickname repeated before the rule held keeps
-- an empty key on all but its first row).
INSERT INTO TAB_DEFICIENCIAS (CM_COD_DEFIC, CM_TAG, CM_DESCRICAO) VALUES (1, 'defVisual', 'Deficiência Visual');
INSERT INTO TAB_DEFICIENCIAS (CM_COD_DEFIC, CM_TAG, CM_DESCRICAO) VALUES (2, 'defAuditiva', 'Deficiência Auditiva');
INSERT INTO TAB_DEFICIENCIAS (CM_COD_DEFIC, CM_TAG, CM_DESCRICAO) VALUES (3, 'defMental', 'Deficiência Mental');
INSERT INTO TAB_DEFICIENCIAS (CM_COD_DEFIC, CM_TAG, CM_DESCRICAO) VALUES (4, 'defIntelectual', 'Deficiência Intelectual');
INSERT INTO TAB_DEFICIENCIAS (CM_COD_DEFIC, CM_TAG, CM_DESCRICAO) VALUES (5, 'reabilitado', 'Reabilitado');

INSERT INTO TAB_CATEG_FUN VALUES (1, '101', 'Empregado – Geral, inclusive o empregado público da administração direta ou indireta contratado pela CLT');
INSERT INTO TAB_CATEG_FUN VALUES (2, '102', 'Empregado – Trabalhador rural por pequeno prazo da Lei 11.718/2008');
INSERT INTO TAB_CATEG_FUN VALUES (3, '103', 'Empregado – Aprendiz');
INSERT INTO TAB_CATEG_FUN VALUES (4, '104', 'Empregado – Doméstico');
INSERT INTO TAB_CATEG_FUN VALUES (5, '105', 'Empregado – Contrato a termo firmado nos termos da Lei 9.601/1998');
INSERT INTO TAB_CATEG_FUN VALUES (6, '106', 'Trabalhador temporário – Contrato nos termos da Lei 6.019/1974');
INSERT INTO TAB_CATEG_FUN VALUES (7, '107', 'Empregado – Contrato de trabalho Verde e Amarelo');
INSERT INTO TAB_CATEG_FUN VALUES (8, '201', 'Trabalhador avulso portuário');
INSERT INTO TAB_CATEG_FUN VALUES (9, '202', 'Trabalhador avulso não portuário');
INSERT INTO TAB_CATEG_FUN VALUES (10, '203', 'Trabalhador avulso não portuário – contratado por intermédio de sindicato');
INSERT INTO TAB_CATEG_FUN VALUES (11, '301', 'Servidor público titular de cargo efetivo, magistrado, membro do Ministério Público ou de Tribunal de Contas');
INSERT INTO TAB_CATEG_FUN VALUES (12, '302', 'Servidor público ocupante de cargo exclusivo em comissão');
INSERT INTO TAB_CATEG_FUN VALUES (13, '303', 'Exercente de mandato eletivo');
INSERT INTO TAB_CATEG_FUN VALUES (14, '304', 'Servidor público exercente de mandato eletivo, inclusive com exercício de cargo em comissão');
INSERT INTO TAB_CATEG_FUN VALUES (15, '305', 'Servidor público indicado para conselho ou órgão deliberativo, representando a administração pública');
INSERT INTO TAB_CATEG_FUN VALUES (16, '306', 'Servidor público contratado por tempo determinado, em regime administrativo especial');
INSERT INTO TAB_CATEG_FUN VALUES (17, '401', 'Dirigente sindical – informação prestada pelo sindicato');
INSERT INTO TAB_CATEG_FUN VALUES (18, '701', 'Contribuinte individual – Autônomo em geral');
INSERT INTO TAB_CATEG_FUN VALUES (19, '702', 'Contribuinte individual – Autônomo contratado por contribuinte individual');
INSERT INTO TAB_CATEG_FUN VALUES (20, '703', 'Contribuinte individual – Autônomo contratado por entidade beneficente de assistência social');
INSERT INTO TAB_CATEG_FUN VALUES (21, '711', 'Contribuinte individual – Transportador autônomo de passageiros');
INSERT INTO TAB_CATEG_FUN VALUES (22, '712', 'Contribuinte individual – Transportador autônomo de carga');
INSERT INTO TAB_CATEG_FUN VALUES (23, '713', 'Contribuinte individual – Transportador autônomo contratado por contribuinte individual');
INSERT INTO TAB_CATEG_FUN VALUES (24, '721', 'Contribuinte individual – Diretor não empregado, com FGTS');
INSERT INTO TAB_CATEG_FUN VALUES (25, '722', 'Contribuinte individual – Diretor não empregado, sem FGTS');
INSERT INTO TAB_CATEG_FUN VALUES (26, '731', 'Contribuinte individual – Cooperado que presta serviços por intermédio de cooperativa de trabalho');
INSERT INTO TAB_CATEG_FUN VALUES (27, '732', 'Contribuinte individual – Cooperado que presta serviços a entidade beneficente de assistência social');
INSERT INTO TAB_CATEG_FUN VALUES (28, '733', 'Contribuinte individual – Cooperado eleito para direção da cooperativa');
INSERT INTO TAB_CATEG_FUN VALUES (29, '734', 'Contribuinte individual – Transportador cooperado que presta serviços por intermédio de cooperativa de trabalho');
INSERT INTO TAB_CATEG_FUN VALUES (30, '735', 'Contribuinte individual – Transportador cooperado que presta serviços a entidade beneficente de assistência social');
INSERT INTO TAB_CATEG_FUN VALUES (31, '736', 'Contribuinte individual – Transportador cooperado eleito para direção da cooperativa');
INSERT INTO TAB_CATEG_FUN VALUES (32, '741', 'Contribuinte individual – Cooperado filiado a cooperativa de produção');
INSERT INTO TAB_CATEG_FUN VALUES (33, '751', 'Contribuinte individual – Micro empreendedor individual');
INSERT INTO TAB_CATEG_FUN VALUES (34, '901', 'Estagiário');

-- The professionals stored so far get their keys; of a repeated nickname only the lowest code,
-- the one the manager picker takes. Sorted by nickname, equal ones come together.
UPDATE TAB_CAD_FUN SET CM_APL_FUN_CHV = CM_APL_FUN;
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE C INTEGER;
  DECLARE V VARCHAR(50);
  DECLARE ANT VARCHAR(50);
  DECLARE PRIMEIRA SMALLINT = 1;
BEGIN
  FOR SELECT CM_COD_FUN, CM_APL_FUN_CHV FROM TAB_CAD_FUN WHERE CM_APL_FUN_CHV IS NOT NULL ORDER BY 2, 1 INTO :C, :V DO
  BEGIN
    IF (PRIMEIRA = 0 AND V = ANT) THEN
      UPDATE TAB_CAD_FUN SET CM_APL_FUN_CHV = NULL WHERE CM_COD_FUN = :C;
    ANT = V;
    PRIMEIRA = 0;
  END
END^
SET TERM ; ^
