#include "sales/SolicitacoesVenda.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "orders/SolicitacaoEstoqueOs.h"
#include "sales/ItensVenda.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"

TSolicitacoesVenda::TSolicitacoesVenda(TDMPrincipal& principal, TVenda& venda, TItensVenda& itens)
    : m_p(principal), m_v(venda), m_i(itens)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
    };
    Salva = [this]() { return m_v.Salva(); };
}

bool TSolicitacoesVenda::inicio(int iCodIte)
{
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()) || m_v.Corrigindo(m_v.Codigo()))
        return false;
    const bool linha = iCodIte > 0
        && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ? AND CM_COD_VND = ?"),
                         {iCodIte, m_v.Codigo()})
                   .toInt()
               > 0;
    if (!linha) {
        m_p.Mensagens().Informacao(s("Nenhum produto selecionado."), kInformacao);
        return false;
    }
    return true;
}

bool TSolicitacoesVenda::passo(int iComando, int iCodIte)
{
    const auto comando = static_cast<SolicitacaoEstoqueOs::TComando>(iComando);
    const SolicitacaoEstoqueOs::TPasso p = SolicitacaoEstoqueOs::Passo(comando, m_i.StatusSolicitacao(iCodIte), QStringLiteral("VENDA"));
    if (!p.bPermitido) {
        if (p.sTitulo == kAviso)
            m_p.Mensagens().Aviso(p.sRecusa, p.sTitulo);
        else
            m_p.Mensagens().Informacao(p.sRecusa, p.sTitulo);
        return false;
    }
    if (!m_p.TemAutorizacao(p.iTela))
        return false;
    AbreJanela(QStringLiteral("TFrmSolicitacaoEstoque"), {{"iCodPk", iCodIte},
                                                          {"iCodOS", -1},
                                                          {"iCodVnd", m_v.Codigo()},
                                                          {"iNumOrig", m_v.Numero()},
                                                          {"sTipo", p.sTipo},
                                                          {"sTipoExibe", p.sTipoExibe},
                                                          {"sTipoOrig", QStringLiteral("VENDA")}});
    m_i.Abre();
    return true;
}

bool TSolicitacoesVenda::Solicitar(int iCodIte)
{
    if (!inicio(iCodIte))
        return false;
    if (m_v.EmAndamento()) {
        if (!m_p.Mensagens().Pergunta(s("Salve essa VENDA antes de utilizar essa função.\rDeseja salvar agora?"), kAviso))
            return false;
        if (!(Salva && Salva()) || m_v.EmAndamento() || m_v.Editando())
            return false;
    }
    return passo(static_cast<int>(SolicitacaoEstoqueOs::TComando::Solicitar), iCodIte);
}

bool TSolicitacoesVenda::Entregar(int iCodIte)
{
    return inicio(iCodIte) && passo(static_cast<int>(SolicitacaoEstoqueOs::TComando::Entregar), iCodIte);
}

bool TSolicitacoesVenda::Devolver(int iCodIte)
{
    return inicio(iCodIte) && passo(static_cast<int>(SolicitacaoEstoqueOs::TComando::Devolver), iCodIte);
}

bool TSolicitacoesVenda::Apagar(int iCodIte)
{
    if (!inicio(iCodIte))
        return false;
    if (m_i.StatusSolicitacao(iCodIte) == SolicitacaoEstoqueOs::kNaoConsta) {
        m_p.Mensagens().Informacao(s("Nenhuma solicitação para ser apagada."), kPergunta);
        return false;
    }
    if (!m_p.TemAutorizacao(234) || !m_p.Mensagens().Pergunta(s("Deseja excluir a solicitação ao estoque?"), kPergunta))
        return false;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_SOLI_ESTOQUE WHERE CM_COD_OS = -1 AND CM_COD_VND = ? AND CM_COD_PK = ?"),
                       {m_v.Codigo(), iCodIte});
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_p.Mensagens().Informacao(s("A solicitação foi apagada."), kPergunta);
    m_i.Abre();
    return true;
}
