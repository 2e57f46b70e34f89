/*
 * Sets up the editing of one table of descriptions and guards its deletion. The constructor gives
 * the table, its key and its rules to the shared register, which does the loading and saving.
 * Deletion then goes through a fixed order of checks, and the register is asked to delete only
 * when each one has passed.
 */
#include "products/CadFab.h"

#include "products/UsoProdutos.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace {
} // namespace

TCadFab::TCadFab(TDMPrincipal& principal)
    : m_p(principal), m_cad(principal, TDefCadastro{s("TAB_CAD_FAB"), s("CM_COD_FAB"), {s("CM_DES_FAB")}, s("CM_DES_FAB")})
{
    m_cad.Obrigatorio(s("CM_DES_FAB"), s("Descrição do fabricante deve ser preenchida."));
    m_cad.Maiusculas(s("CM_DES_FAB"));
    m_cad.SemRepetir(s("CM_DES_FAB"),
                     s("Esse fabricante já está cadastrado, o programa não permite dois fabricantes com o mesmo nome."));
    m_cad.MsgChave = s("Não foi possível salvar o registro, tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de fabricantes?");
}

bool TCadFab::Exclui()
{
    // Tested before the state, so with a count of 0 even a new row being typed gets this notice
    // and stays pending.
    if (m_cad.QuantidadeGravada() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum fabricante cadastrado para ser excluído."), s("Aviso"));
        return false;
    }
    const QString pergunta = s("Deseja apagar esse fabricante?");
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        if (!m_p.Mensagens().Pergunta(pergunta, s("Pergunta")))
            return false;
        m_cad.Cancela();
        // True although no stored row was deleted, as dropping the new row was all there was to
        // do.
        return true;
    }
    // Products would keep a code that names no maker any more.
    if (ProdutosUsando(m_p, s("CM_COD_FAB"), m_cad.Chave()) > 0) {
        m_p.Mensagens().Aviso(s("Esse fabricante está sendo utilizado. Realoque os produtos para poder excluí-lo."), s("Aviso"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(pergunta, s("Pergunta")))
        return false;
    m_cad.Cancela();
    return m_cad.Exclui();
}
