#include "services/CadChkPer.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace {
} // namespace

TCadChkPer::TCadChkPer(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{s("TAB_ITEM_CHK_LIST"), s("CM_COD_ITE_CHK"), {s("CM_COD_CHK_LIST"), s("CM_DES_CRI")},
                                    s("CM_COD_ITE_CHK"), s("CM_COD_CHK_LIST = 1"), {}})
{
    // Blank and all-blank descriptions alike are refused (the frame trims before testing).
    m_cad.Obrigatorio(s("CM_DES_CRI"), s("Necessário informar a descrição do ITEM."));
    m_cad.Nome(s("CM_DES_CRI"));
    m_cad.MsgChave = s("Não foi possível salvar o item. Tente novamente.");
    m_cad.PerguntaFechar = s("Salvar as alterações?");
    // One list per installation.
    m_cad.AntesDeSalvar = [](TCadastro& c) {
        c.DefineValor(s("CM_COD_CHK_LIST"), 1);
        return QString();
    };
}

bool TCadChkPer::Exclui()
{
    if (m_cad.Pendente())
        return false;
    if (m_cad.Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum item selecionado para ser excluído."), s("Aviso"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar esse item do checklist?"), s("Pergunta")) || !m_cad.Exclui())
        return false;
    m_p.Mensagens().Aviso(s("O item foi excluído com sucesso!."), s("Aviso"));
    return true;
}
