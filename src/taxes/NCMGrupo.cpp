/*
 * Applies an NCM or a CFOP to the products of a chosen group and subgroup, and keeps the table of
 * standard NCMs per group. The names chosen on screen become codes through CodGrupo and
 * CodSubgrupo, and TFiltro turns those into the WHERE text and values that the product list and
 * both product-wide statements share. Each Salva validates first, then writes inside one unit of
 * work, and reports through TRespostaGrupo, where bGravou is set only after the commit.
 */
#include "taxes/NCMGrupo.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "database/GeradoresChave.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace GruposFiscais {

QStringList Grupos(TDMPrincipal& principal)
{
    QStringList r{kTodos};
    QSqlQuery q(principal.DBAUTO());
    Executa(q, s("SELECT CM_DES_GRP FROM TAB_GRP_PROD ORDER BY CM_DES_GRP"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Answers -1 both for kTodos and for a description that is not found, so callers cannot tell the
// two apart by the code. When two groups share a description, the lowest code wins.
int CodGrupo(TDMPrincipal& principal, const QString& sGrupo)
{
    if (sGrupo == kTodos)
        return -1;
    QSqlQuery q(principal.DBAUTO());
    // The CAST gives the parameter its own width, so a text longer than the column just fails to
    // match instead of being refused as too long.
    q.prepare(s("SELECT FIRST 1 CM_COD_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP = CAST(? AS VARCHAR(1000)) ORDER BY CM_COD_GRP"));
    q.addBindValue(sGrupo);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

int CodSubgrupo(TDMPrincipal& principal, int iCodGrp, const QString& sSub)
{
    // Without a group there is nothing to look the subgroup up in, since the same description may
    // exist under several groups.
    if (iCodGrp < 0 || sSub == kTodos)
        return -1;
    QSqlQuery q(principal.DBAUTO());
    q.prepare(s("SELECT FIRST 1 CM_COD_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ? AND CM_DES_SUB = CAST(? AS VARCHAR(1000)) "
                "ORDER BY CM_COD_SUB"));
    q.addBindValue(iCodGrp);
    q.addBindValue(sSub);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

QStringList Subgrupos(TDMPrincipal& principal, const QString& sGrupo)
{
    QStringList r{kTodos};
    const int grp = CodGrupo(principal, sGrupo);
    if (grp < 0)
        return r;
    QSqlQuery q(principal.DBAUTO());
    q.prepare(s("SELECT CM_DES_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ? ORDER BY CM_COD_SUB"));
    q.addBindValue(grp);
    Executa(q);
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Builds the condition and appends its values in the order of its question marks, so a caller must
// already have put in the list the values for marks that come earlier in the statement. With group
// 3, subgroup 7 and alias P it adds "P.CM_COD_GRP = ?" and "P.CM_COD_SUB = ?" and appends 3 and 7.
// A subgroup without a group is ignored.
QString TFiltro::Onde(QVariantList& valores, const QString& sAlias) const
{
    const QString a = sAlias.isEmpty() ? QString() : sAlias + QLatin1Char('.');
    // The NULL test is needed because NULL <> 'IN' is not true in SQL, which would drop the
    // products that have no status.
    QString w = s("(%1CM_STA_TUS IS NULL OR %1CM_STA_TUS <> 'IN')").arg(a);
    if (iCodGrp >= 0) {
        w += s(" AND %1CM_COD_GRP = ?").arg(a);
        valores << iCodGrp;
        if (iCodSub >= 0) {
            w += s(" AND %1CM_COD_SUB = ?").arg(a);
            valores << iCodSub;
        }
    }
    return w;
}

TFiltro Filtro(TDMPrincipal& principal, const QString& sGrupo, const QString& sSub)
{
    TFiltro f;
    f.iCodGrp = CodGrupo(principal, sGrupo);
    f.iCodSub = CodSubgrupo(principal, f.iCodGrp, sSub);
    return f;
}

QSqlQuery Produtos(TDMPrincipal& principal, const QString& sGrupo, const QString& sSub)
{
    QVariantList valores;
    const QString onde = Filtro(principal, sGrupo, sSub).Onde(valores);
    QSqlQuery q(principal.DBAUTO());
    // Forward only: the caller can walk the result once and cannot step back or rewind it.
    q.setForwardOnly(true);
    q.prepare(s("SELECT CM_COD_EST, CM_DES_PROD, CM_NCM FROM TAB_CAD_PROD WHERE ") + onde + s(" ORDER BY CM_DES_PROD"));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.exec();
    return q;
}

} // namespace GruposFiscais

// ---- NCM by group --------------------------------------------------------------------------------

TNCMGrupo::TNCMGrupo(TDMPrincipal& principal) : m_p(principal)
{
    // The backup is a replaceable function whose default captures this object, so it must not be
    // called after the object is gone.
    FazBackup = [this](const QString& sArquivo, QString& erro) { return m_p.BackupDoBanco(sArquivo, erro); };
}

QString TNCMGrupo::ArquivoBackup()
{
    return Instalacao::Arquivo(s("BeforeNCM.FBK"));
}

TRespostaGrupo TNCMGrupo::Salva(const QString& sGrupo, const QString& sSub, const QString& sNCM, int iNaLista)
{
    IMensagens& msg = m_p.Mensagens();
    TRespostaGrupo r;
    // The count only guards against an empty list; the rows to change are chosen again by the
    // filter, not taken from the list.
    if (iNaLista <= 0) {
        msg.Aviso(s("Nenhum produto selecionado."), s("AVISO"));
        return r;
    }
    if (sNCM.trimmed().isEmpty()) {
        msg.Aviso(s("Necessário preencher o campo: DEFINA O NCM."), s("AVISO"));
        r.sFoco = s("EdtNCM");
        return r;
    }
    // The length is measured on the text as typed, which is also what gets stored: eight digits
    // followed by a space count as nine and are refused.
    if (sNCM.size() > 8) {
        msg.Aviso(s("O NCM deve conter no máximo 8 caracteres."), kAviso);
        r.sFoco = s("EdtNCM");
        return r;
    }
    const GruposFiscais::TFiltro filtro = GruposFiscais::Filtro(m_p, sGrupo, sSub);
    // A group not found narrows nothing: the change then reaches the whole catalogue as well.
    if (filtro.iCodGrp < 0) {
        if (!msg.Pergunta(s("ATENÇÃO!\rVocê está definindo esse NCM para TODOS OS PRODUTOS cadastrados no sistema.\rDeseja "
                            "continuar?"),
                          kPergunta))
            return r;
        msg.Aguarde(s("Aguarde...."));
        QString erro;
        // An unset FazBackup counts as a failed backup, so a change to the whole catalogue cannot
        // go ahead without one. It runs before the unit of work opens.
        const bool feito = FazBackup && FazBackup(ArquivoBackup(), erro);
        msg.FimAguarde();
        if (!feito) {
            msg.Erro(s("Não foi possível fazer a cópia de segurança do banco de dados (BeforeNCM.FBK). Nenhum produto foi "
                       "alterado.\r")
                     + erro);
            return r;
        }
    }
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        QVariantList valores{sNCM};
        // The NCM is already first in the list because SET comes before WHERE; Onde then appends
        // the group and subgroup after it.
        const QString sql = s("UPDATE TAB_CAD_PROD SET CM_NCM = ? WHERE ") + filtro.Onde(valores);
        r.iLinhas = ExecutaComando(m_p.DBAUTO(), sql, valores);
        TDMPrincipal* p = &m_p;
        const QString evento = s("Definiu o NCM: ") + sNCM;
        const QString descricao = s("para o Grupo: ") + sGrupo + s(" e o SubGrupo: ") + sSub;
        // The log entry is queued to run after the commit, so a refused change is not logged as
        // done. The lambda holds copies of the texts and a pointer to the data module, not this
        // object.
        uow.AposConfirmar([p, evento, descricao] { p->RegistraLOG(evento, descricao); });
        uow.Confirma();
    } catch (const TErroBanco& e) {
        // By now the unit of work has gone out of scope unconfirmed, which is what the message
        // relies on. If the commit itself fails, iLinhas may already hold a count, so callers
        // should go by bGravou.
        msg.Erro(s("Nenhum produto foi alterado.\r") + e.Mensagem());
        return r;
    }
    r.bGravou = true;
    return r;
}

// ---- CFOP by group -------------------------------------------------------------------------------

TCFOPGrupo::TCFOPGrupo(TDMPrincipal& principal) : m_p(principal) {}

TRespostaGrupo TCFOPGrupo::Salva(const QString& sGrupo, const QString& sSub, const QString& sCFOP, const QString& sDescricao,
                                 int iNaLista)
{
    IMensagens& msg = m_p.Mensagens();
    TRespostaGrupo r;
    if (iNaLista <= 0) {
        msg.Aviso(s("Nenhum produto selecionado."), s("AVISO"));
        return r;
    }
    const QString cfop = sCFOP.trimmed();
    // Set ahead of the checks so that any refusal of the CFOP sends the user back to its field; it
    // is changed for a missing description and cleared once all checks pass.
    r.sFoco = s("EdtCFOP");
    if (cfop.isEmpty()) {
        msg.Aviso(s("Necessário preencher o campo: CFOP."), s("AVISO"));
        return r;
    }
    // Asks for the field to be cleared only when its content is unusable, by length or by
    // characters; an empty CFOP returns before this.
    r.bLimpa = true;
    if (cfop.size() != 4) {
        msg.Aviso(s("O CFOP deve conter 4 caracteres."), kAviso);
        return r;
    }
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{4}$"));
    // Catches what the length test lets through: "51A2" has four characters but is refused here.
    if (!digitos.match(cfop).hasMatch()) {
        msg.Aviso(s("O CFOP deve conter apenas números."), kAviso);
        return r;
    }
    r.bLimpa = false;
    if (sDescricao.trimmed().isEmpty()) {
        msg.Aviso(s("A descrição do CFOP deve ser informada."), kAviso);
        r.sFoco = s("EdtDescricaoCFOP");
        return r;
    }
    r.sFoco.clear();
    // A group code of -1 here means a row for every product the status condition accepts, with
    // neither the question nor the backup that the NCM change asks for.
    const GruposFiscais::TFiltro filtro = GruposFiscais::Filtro(m_p, sGrupo, sSub);
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        const QString ger = GeradoresChave::Nome(m_p.DBAUTO(), s("TAB_CFOP_PROD"), s("CM_COD_CFOP_PROD"));
        // Thrown rather than returned so that it takes the same path as an engine refusal: message
        // shown, nothing confirmed.
        if (ger.isEmpty())
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
        // A product that carries the CFOP already gets no second row of it.
        QVariantList valores{cfop, sDescricao, cfop};
        // The first three values fill the two CASTs and the NOT EXISTS test, and the filter's
        // follow. The CASTs are there because a bare parameter in a select list has no column to
        // take its type from. The generator's name is put into the text since an identifier cannot
        // be a bound value. When all the products have the CFOP already, zero rows are inserted
        // and the call still succeeds.
        const QString sql = s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                              "SELECT GEN_ID(%1, 1), P.CM_COD_EST, CAST(? AS VARCHAR(4)), CAST(? AS VARCHAR(150)), 'N' "
                              "FROM TAB_CAD_PROD P WHERE NOT EXISTS (SELECT 1 FROM TAB_CFOP_PROD C "
                              "WHERE C.CM_COD_EST = P.CM_COD_EST AND C.CM_CFOP = ?) AND ")
                                .arg(ger)
            + filtro.Onde(valores, s("P")) + s(" ORDER BY P.CM_DES_PROD");
        r.iLinhas = ExecutaComando(m_p.DBAUTO(), sql, valores);
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(s("Nenhum CFOP foi cadastrado.\r") + e.Mensagem());
        return r;
    }
    r.bGravou = true;
    return r;
}

// ---- standard NCM --------------------------------------------------------------------------------

TPadraoNCM::TPadraoNCM(TDMPrincipal& principal) : m_p(principal) {}

QString TPadraoNCM::Consulta()
{
    return s("SELECT CM_COD_NCM_PDR, CM_DES_GRP, CM_DES_SUB, CM_NCM FROM TAB_NCM_PDR ORDER BY CM_COD_GRP, CM_COD_NCM_PDR");
}

// Expects the caller's unit of work to be open. A key below 1 means the insert failed, and
// throwing makes Salva abandon the whole batch instead of carrying on with the next subgroup.
int TPadraoNCM::insere(int iCodGrp, const QString& sDesGrp, int iCodSub, const QString& sDesSub, const QString& sNCM)
{
    QString erro;
    const int k = m_p.InsereIncrementa(s("TAB_NCM_PDR"), s("CM_COD_NCM_PDR"),
                                       s("INSERT INTO TAB_NCM_PDR (CM_COD_NCM_PDR, CM_COD_GRP, CM_DES_GRP, CM_COD_SUB, CM_DES_SUB, "
                                         "CM_NCM) VALUES (:CHAVE, :GRP, :DESGRP, :SUB, :DESSUB, :NCM)"),
                                       {{s("GRP"), iCodGrp},
                                        {s("DESGRP"), sDesGrp},
                                        {s("SUB"), iCodSub},
                                        {s("DESSUB"), sDesSub},
                                        {s("NCM"), sNCM}},
                                       &erro);
    if (k < 1)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
    return k;
}

// Saves one row for a group without subgroups, one for a chosen subgroup, or one for each subgroup
// that has no standard yet.
TRespostaGrupo TPadraoNCM::Salva(const QString& sGrupo, const QString& sSub, const QString& sNCM)
{
    IMensagens& msg = m_p.Mensagens();
    TRespostaGrupo r;
    if (sNCM.trimmed().isEmpty()) {
        msg.Aviso(s("Necessário preencher o campo: DEFINA O NCM."), s("AVISO"));
        r.sFoco = s("EdtNCM");
        return r;
    }
    if (sGrupo == GruposFiscais::kTodos) {
        msg.Aviso(s("Necessário selecionar um GRUPO."), s("AVISO"));
        r.sFoco = s("CmbGrupo");
        return r;
    }
    const int grp = GruposFiscais::CodGrupo(m_p, sGrupo);
    if (grp < 0) {
        msg.Aviso(s("Necessário selecionar um GRUPO."), s("AVISO"));
        r.sFoco = s("CmbGrupo");
        return r;
    }
    struct TSub {
        int cod;
        QString des;
    };
    QList<TSub> subs;
    {
        // The inner block destroys the query before any question is shown or the unit of work
        // begins.
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(s("SELECT CM_COD_SUB, CM_DES_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ? ORDER BY CM_COD_SUB"));
        q.addBindValue(grp);
        Executa(q);
        while (q.next())
            subs.append({q.value(0).toInt(), q.value(1).toString()});
    }
    // The questions come before the unit of work, so no transaction waits for an answer.
    int sub = 0;
    if (!subs.isEmpty() && sSub != GruposFiscais::kTodos) {
        // Looked up again by name, so a subgroup that does not belong to this group gives -1 and
        // is refused.
        sub = GruposFiscais::CodSubgrupo(m_p, grp, sSub);
        if (sub < 0) {
            msg.Aviso(s("Selecione um Subgrupo para definir o padrão."), s("AVISO"));
            return r;
        }
    } else if (!subs.isEmpty()
               && !msg.Pergunta(s("Existem Subgrupos cadastrados para o GRUPO selecionado.\rDeseja cadastrar o padrão para "
                                  "todos os subgrupos existentes?"),
                                s("PERGUNTA"))) {
        msg.Aviso(s("Selecione um Subgrupo para definir o padrão."), s("AVISO"));
        return r;
    }
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        if (subs.isEmpty()) {
            // Subgroup 0 with no description marks a standard for the group itself; whatever was
            // passed in sSub is not used.
            insere(grp, sGrupo, 0, QString(), sNCM);
            r.iLinhas = 1;
        } else if (sSub != GruposFiscais::kTodos) {
            insere(grp, sGrupo, sub, sSub, sNCM);
            r.iLinhas = 1;
        } else {
            // The group's subgroups that have a standard already, read once for all of them.
            QSet<int> comPadrao;
            {
                QSqlQuery q(m_p.DBAUTO());
                q.prepare(s("SELECT DISTINCT CM_COD_SUB FROM TAB_NCM_PDR WHERE CM_COD_GRP = ?"));
                q.addBindValue(grp);
                Executa(q);
                while (q.next())
                    comPadrao.insert(q.value(0).toInt());
            }
            // With subgroups 1, 2 and 3 where 2 has a standard, rows are written for 1 and 3 and
            // iLinhas ends at 2. If all have one, nothing is inserted and the call still counts as
            // saved.
            for (const TSub& sb : subs) {
                if (comPadrao.contains(sb.cod))
                    continue; // a subgroup with a standard keeps it
                insere(grp, sGrupo, sb.cod, sb.des, sNCM);
                ++r.iLinhas;
            }
        }
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(s("Nenhum padrão foi salvo.\r") + e.Mensagem());
        return r;
    }
    r.bGravou = true;
    return r;
}

// Answers whether a row was really deleted, so a key already gone gives false. Unlike Salva, it
// does not catch TErroBanco: the caller has to.
bool TPadraoNCM::Exclui(int iCodNcmPdr)
{
    if (iCodNcmPdr <= 0)
        return false;
    TUnitOfWork uow(m_p.DBAUTO());
    const int n = ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_NCM_PDR WHERE CM_COD_NCM_PDR = ?"), {iCodNcmPdr});
    uow.Confirma();
    return n > 0;
}

bool TPadraoNCM::ExcluiTodos(const QList<int>& iCodNcmPdr)
{
    // The empty list is tested first, so the user is not asked to confirm deleting nothing.
    if (iCodNcmPdr.isEmpty()
        || !m_p.Mensagens().Pergunta(s("Todos os padrões da grade serão excluídos. Deseja continuar?"), kPergunta))
        return false;
    // One unit of work covers all the keys, confirmed only after the last delete. The answer is
    // true even if some keys no longer had a row.
    TUnitOfWork uow(m_p.DBAUTO());
    for (int k : iCodNcmPdr)
        ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_NCM_PDR WHERE CM_COD_NCM_PDR = ?"), {k});
    uow.Confirma();
    return true;
}
