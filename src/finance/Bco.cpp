#include "finance/Bco.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

TBco::TBco(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_BCO"), QStringLiteral("CM_COD_BCO"), {QStringLiteral("CM_DES_BCO")},
                                    QStringLiteral("CM_COD_BCO")})
{
    m_cad.Obrigatorio(QStringLiteral("CM_DES_BCO"), s("A descrição do \"BANCO\", deve ser preenchida."));
    m_cad.SemRepetir(QStringLiteral("CM_DES_BCO"),
                     s("Esse \"BANCO\" ja está cadastrado, utilize outra descrição. (tecle \"ESC\" para cancelar)"));
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de \"BANCOS\"?");
}

bool TBco::Exclui()
{
    if (m_cad.Estado() == TEstadoCadastro::Inserindo)
        m_cad.Cancela();
    if (m_cad.Chave() <= 0) {
        m_p.Mensagens().Erro(s("Nenhum banco selecionado para ser apagado."));
        return false;
    }
    m_cad.Cancela();
    if (!m_cad.Exclui())
        return false;
    m_p.Mensagens().Informacao(s("Banco excluído com sucesso."), kInformacao);
    return true;
}
