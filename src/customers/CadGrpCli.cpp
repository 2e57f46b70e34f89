#include "customers/CadGrpCli.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace {
} // namespace

TCadGrpCli::TCadGrpCli(TDMPrincipal& principal)
    : m_cad(principal, TDefCadastro{s("TAB_CAD_GRP"), s("CM_COD_GRP"), {s("CM_DES_GRP")}, {}})
{
    // Rows are added, never typed over in the grid.
    m_cad.bAutoEdita = false;
    // The group's own notices are plain boxes under the program's name.
    m_cad.TituloAviso = principal.sNomeEXE;
    m_cad.Obrigatorio(s("CM_DES_GRP"), s("Descrição do Grupo deve ser preenchida"));
    m_cad.Maiusculas(s("CM_DES_GRP"));
    m_cad.Nome(s("CM_DES_GRP"));
    m_cad.MsgChave = s("Não foi possível salvar o registro, tente novamente");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações?");
    m_cad.AposSalvar = [&principal](TCadastro&) {
        principal.Mensagens().Informacao(s("Grupo salvo com sucesso "), principal.sNomeEXE);
    };
}

bool TCadGrpCli::Exclui()
{
    return m_cad.ExcluiSemUso(s("TAB_CAD_CLI"), s("CM_COD_GRP"), s("Esse grupo está sendo utilizado e por isso não pode ser excluído."),
                              s("Deseja excluir esse grupo?"), s("Excluído com sucesso."));
}
