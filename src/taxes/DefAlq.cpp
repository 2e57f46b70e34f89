#include "taxes/DefAlq.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "taxes/ManutTributos.h"

#include <QSqlQuery>

namespace {
const char* const kSemAliquotaDefAlq =
    "Nenhuma ALÍQUOTA cadastrada. É necessário cadastrar as ALÍQUOTAS através do CADASTRO DE PRODUTOS botão [...] ao "
    "lado do campo ALÍQUOTA.";
} // namespace

TDefAlq::TDefAlq(TDMPrincipal& principal, const QString& sEstacao) : m_p(principal), m_estacao(sEstacao.trimmed())
{
    if (m_estacao.isEmpty())
        m_estacao = m_p.sNomePC.trimmed();
    if (m_estacao.isEmpty())
        m_estacao = s("ESTACAO");
    m_estacao = m_estacao.left(100);
}

QList<TDefAlq::TAliquota> TDefAlq::LeAliquotas()
{
    QList<TAliquota> r;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, s("SELECT CM_COD_ALQ, CM_VAL_ALQ FROM TAB_CAD_ALQ ORDER BY CM_COD_ALQ"));
    while (q.next()) {
        TAliquota a;
        a.iCodAlq = q.value(0).toInt();
        a.iValor = TCentesimos::DeColuna(q.value(1));
        a.sTexto = Texto::FormatFloat(s("00.00"), q.value(1).toDouble());
        r.append(a);
    }
    m_aliquotas = r;
    return r;
}

bool TDefAlq::Abre()
{
    // Marks left by an earlier use of this station do not carry over.
    {
        TUnitOfWork uow(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_SEL_ALQ_PROD WHERE CM_NOM_PC = ?"), {m_estacao});
        uow.Confirma();
    }
    m_marcados.clear();
    if (LeAliquotas().isEmpty()) {
        m_p.Mensagens().Aviso(s(kSemAliquotaDefAlq), kAviso);
        return false;
    }
    return true;
}

QString TDefAlq::Consulta()
{
    return s("SELECT P.CM_COD_EST, P.CM_COD_ORG, P.CM_DES_PROD, P.CM_UNI_DAD, P.CM_VAL_CMP, P.CM_VAL_VND, "
             "G.CM_DES_GRP GRUPO, SG.CM_DES_SUB SUBGRUPO, P.CM_COD_AUT, P.CM_COD_FOR FROM TAB_CAD_PROD P "
             "LEFT JOIN TAB_GRP_PROD G ON G.CM_COD_GRP = P.CM_COD_GRP "
             "LEFT JOIN TAB_SUB_GRP SG ON SG.CM_COD_SUB = P.CM_COD_SUB AND SG.CM_COD_GRP = P.CM_COD_GRP "
             "WHERE P.CM_STA_TUS IS DISTINCT FROM 'IN' ORDER BY P.CM_DES_PROD");
}

void TDefAlq::leMarcados()
{
    m_marcados.clear();
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(s("SELECT CM_COD_EST FROM TAB_SEL_ALQ_PROD WHERE CM_NOM_PC = ?"));
    q.addBindValue(m_estacao);
    Executa(q);
    while (q.next())
        m_marcados.insert(q.value(0).toInt());
}

void TDefAlq::Marca(int iCodEst, bool bMarca)
{
    TUnitOfWork uow(m_p.DBAUTO());
    if (bMarca)
        ExecutaComando(m_p.DBAUTO(),
                       s("UPDATE OR INSERT INTO TAB_SEL_ALQ_PROD (CM_NOM_PC, CM_COD_EST) VALUES (?, ?) MATCHING (CM_NOM_PC, CM_COD_EST)"),
                       {m_estacao, iCodEst});
    else
        ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_SEL_ALQ_PROD WHERE CM_NOM_PC = ? AND CM_COD_EST = ?"), {m_estacao, iCodEst});
    uow.Confirma();
    if (bMarca)
        m_marcados.insert(iCodEst);
    else
        m_marcados.remove(iCodEst);
}

void TDefAlq::MarcaTodos(bool bMarca)
{
    IMensagens& msg = m_p.Mensagens();
    msg.Aguarde(bMarca ? s("Marcando...") : s("Desmarcando..."));
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_SEL_ALQ_PROD WHERE CM_NOM_PC = ?"), {m_estacao});
        if (bMarca)
            ExecutaComando(m_p.DBAUTO(),
                           s("INSERT INTO TAB_SEL_ALQ_PROD (CM_NOM_PC, CM_COD_EST) SELECT CAST(? AS VARCHAR(100)), CM_COD_EST "
                             "FROM TAB_CAD_PROD"),
                           {m_estacao});
        uow.Confirma();
        leMarcados();
    } catch (...) {
        msg.FimAguarde();
        throw;
    }
    msg.FimAguarde();
}

bool TDefAlq::PodeDefinir()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT COUNT(*) FROM TAB_SEL_ALQ_PROD S WHERE S.CM_NOM_PC = ? "
                "AND EXISTS (SELECT 1 FROM TAB_CAD_PROD P WHERE P.CM_COD_EST = S.CM_COD_EST)"));
    q.addBindValue(m_estacao);
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0)
        return true;
    m_p.Mensagens().Aviso(s("Nenhum PRODUTO marcado. Para defenir a ALÍQUOTA é necessário marcar pelo menos um PRODUTO."), kAviso);
    return false;
}

int TDefAlq::Aplica(int iPosicao)
{
    IMensagens& msg = m_p.Mensagens();
    if (iPosicao < 0 || iPosicao >= m_aliquotas.size())
        return -1;
    if (!msg.Pergunta(s("Alíquota selecionada será definida para os produtos marcados. Deseja continuar?"), kPergunta))
        return -1;
    const int iCodAlq = m_aliquotas.at(iPosicao).iCodAlq;
    msg.Aguarde(s("Atualizando..."));
    int n = -1;
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        // A rate another station deleted meanwhile is not written into the products.
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(s("SELECT 1 FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = ? WITH LOCK"));
        q.addBindValue(iCodAlq);
        Executa(q);
        const bool existe = q.next();
        q.finish();
        if (existe)
            n = ExecutaComando(m_p.DBAUTO(),
                               s("UPDATE TAB_CAD_PROD SET CM_COD_ALQ = ? WHERE CM_COD_EST IN "
                                 "(SELECT CM_COD_EST FROM TAB_SEL_ALQ_PROD WHERE CM_NOM_PC = ?)"),
                               {iCodAlq, m_estacao});
        uow.Confirma();
        msg.FimAguarde();
        if (!existe) {
            msg.Aviso(s("A alíquota selecionada foi excluída em outra estação. Nenhum produto foi alterado."), kAviso);
            LeAliquotas();
            return -1;
        }
    } catch (const TErroBanco& e) {
        msg.FimAguarde();
        msg.Erro(s("Nenhum produto foi alterado.\r") + e.Mensagem());
        return -1;
    }
    msg.Informacao(s("Alíquotas definidas com sucesso!"), kInformacao);
    return n;
}
