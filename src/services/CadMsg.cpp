#include "services/CadMsg.h"
#include "core/Utf8.h"

namespace {
} // namespace

TCadMsg::TCadMsg(TDMPrincipal& principal)
    : m_cad(principal, TDefCadastro{s("TAB_CAD_MSG"), s("CM_COD_MSG"), {s("CM_MSG")}, s("CM_COD_MSG")})
{
    m_cad.Obrigatorio(s("CM_MSG"), s("Mensagem deve ser preenchida."));
    m_cad.MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de mensagens.");
}
