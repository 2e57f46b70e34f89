/*
 * Sets up the register of locations and guards its deletion. Rows with pending changes are left
 * alone here, and a location that products use is refused before the user is asked.
 */
#include "products/CadLocalizacao.h"

#include "products/UsoProdutos.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace {
} // namespace

TCadLocalizacao::TCadLocalizacao(TDMPrincipal& principal)
    : m_p(principal), m_cad(principal, TDefCadastro{s("TAB_LOCAL_PROD"), s("CM_COD_LOCAL"), {s("CM_DES_CRI")}, s("CM_DES_CRI")})
{
    m_cad.Obrigatorio(s("CM_DES_CRI"), s("A localização deve ser informada."));
    m_cad.Maiusculas(s("CM_DES_CRI"));
    m_cad.SemRepetir(s("CM_DES_CRI"), s("Essa localização já foi cadastrada. O programa não permite localizações repetidas."));
    m_cad.MsgChave = s("Não foi possível salvar a localização. Tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações?");
}

bool TCadLocalizacao::Exclui()
{
    if (m_cad.Pendente() || m_cad.Chave() < 0)
        return false;
    // The products hold the location in CM_COD_LOC, while this table's own key is CM_COD_LOCAL.
    if (ProdutosUsando(m_p, s("CM_COD_LOC"), m_cad.Chave()) > 0) {
        m_p.Mensagens().Aviso(s("Essa localização está sendo utilizada. Realoque os produtos para poder excluí-la."), s("Aviso"));
        return false;
    }
    // The order matters: the register deletes only after a yes, and the success message needs
    // both.
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir essa localização?"), s("Pergunta")) || !m_cad.Exclui())
        return false;
    m_p.Mensagens().Informacao(s("A localização foi excluída com sucesso."), s("Informação"));
    return true;
}
