/*
 * Maintains two small tables of reusable texts and copies a chosen text into the header of the
 * document being prepared. Each register class sets its rules in the constructor and adds its own
 * delete and select steps on top of TCadastro. A nature travels in two steps, Seleciona returning
 * the description and AplicaNatureza writing it, while an additional text goes into the header
 * directly from its Seleciona. Both ways ask PodeEditar before touching the header, and ask the
 * user before replacing or extending what it already holds.
 */
#include "fiscal/nfe/preparacao/NaturezasNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"

namespace {
const QString kMsgChaveNaturezas = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");
} // namespace

// The description is both the edited column and the sort order, so the list reads alphabetically;
// the tax authority texts below are sorted by key instead.
TCadNatOpe::TCadNatOpe(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{s("TAB_NAT_OPE"), s("CM_COD_NAT"), {s("CM_DES_NAT")}, s("CM_DES_NAT")})
{
    m_cad.Obrigatorio(s("CM_DES_NAT"), s("A descrição da natureza deve ser preenchida."));
    m_cad.Maiusculas(s("CM_DES_NAT"));
    m_cad.SemRepetir(s("CM_DES_NAT"), s("Essa natureza de operação já foi cadastrada. O programa não permite duas "
                                        "naturezas de operação com a mesma descrição."));
    m_cad.Rotulo(s("CM_DES_NAT"), s("DESCRIÇÃO"));
    m_cad.MsgChave = kMsgChaveNaturezas;
    m_cad.PerguntaFechar =
        s("As alterações no cadastro de Natureza da Operação não foram salvas. Deseja salvar as alterações?");
}

// Has three outcomes: a pending row is cancelled silently, no current row gives a notice, and a
// stored row goes to the register's own deletion. True means a stored row was deleted, so a caller
// can't take false to mean that nothing changed on screen.
bool TCadNatOpe::Exclui()
{
    if (m_cad.Pendente() || m_cad.Chave() <= 0) {
        if (!m_cad.Pendente()) {
            m_p.Mensagens().Aviso(s("Nenhuma natureza de operação para ser excluída."));
            return false;
        }
        m_cad.Cancela(); // a row being typed is dropped, not deleted
        return false;
    }
    // A false here ends without the success message, since no row was deleted.
    if (!m_cad.Exclui())
        return false;
    m_p.Mensagens().Informacao(s("Natureza da operação excluída com sucesso."), kInformacao);
    return true;
}

// A pending row counts as no selection, so a description that was typed but not saved is never
// handed to the document.
QString TCadNatOpe::Seleciona()
{
    if (m_cad.Pendente() || m_cad.Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma natureza de operação selecionada para ser utilizada."));
        return QString();
    }
    return m_cad.Valor(s("CM_DES_NAT")).toString();
}

TCadMsgFisco::TCadMsgFisco(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{s("TAB_MSG_FISCO"), s("CM_COD_MSG_FISCO"), {s("CM_MSG_FISCO")}, s("CM_COD_MSG_FISCO")})
{
    m_cad.Obrigatorio(s("CM_MSG_FISCO"), s("A informação adicional ao fisco deve ser preenchida (Esc para cancelar)."));
    m_cad.Rotulo(s("CM_MSG_FISCO"), s("Informação"));
    m_cad.MsgChave = kMsgChaveNaturezas;
}

// Follows the same three cases as TCadNatOpe::Exclui, but reports no success of its own.
bool TCadMsgFisco::Exclui()
{
    if (m_cad.Pendente() || m_cad.Chave() <= 0) {
        if (!m_cad.Pendente()) {
            m_p.Mensagens().Aviso(s("Nenhuma informação para ser excluída."));
            return false;
        }
        m_cad.Cancela();
        return false;
    }
    return m_cad.Exclui();
}

bool TCadMsgFisco::Seleciona(TPrepNFe& prep)
{
    if (m_cad.Pendente()) {
        m_p.Mensagens().Aviso(s("Necessário salvar as alterações antes de selecionar uma informação."));
        return false;
    }
    if (m_cad.Chave() <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma informação para ser selecionada."), kInformacao);
        return false;
    }
    // Tested after the register's own state and before the question, so the user isn't asked how
    // to combine texts in a document that can't take them.
    if (!prep.PodeEditar())
        return false;
    const QString sMsg = m_cad.Valor(s("CM_MSG_FISCO")).toString();
    TRegistroNFe& cab = prep.Documento().Cabecalho();
    const QString sAtual = cab.Texto(s("CM_INFO_AD_FISCO"));
    // A text made of spaces alone counts as empty and is replaced without asking.
    if (sAtual.trimmed().isEmpty())
        cab.Define(s("CM_INFO_AD_FISCO"), sMsg);
    else if (m_p.Mensagens().Pergunta(s("Deseja adicionar a informação (Responda SIM) ou deseja substituir a informação "
                                    "atual na NF-e (Responda NÃO).")))
        cab.Define(s("CM_INFO_AD_FISCO"), sAtual + QLatin1Char('\r') + sMsg);
    else
        cab.Define(s("CM_INFO_AD_FISCO"), sMsg);
    return true;
}

QString NaturezasNFe::JuntaNatureza(const QString& sAtual, const QString& sEscolhida, bool bAdiciona)
{
    // The limit applies to the joined text: 95 characters plus " / " plus "VENDA" make 103, so the
    // header keeps 100 and the addition ends as "VE".
    const QString t = sAtual.isEmpty() || !bAdiciona ? sEscolhida : sAtual + QStringLiteral(" / ") + sEscolhida;
    return t.left(kTamanhoNatureza);
}

// Does not test for an empty choice, which is what TCadNatOpe::Seleciona returns when it refuses,
// so it has to be called with a real description.
bool NaturezasNFe::AplicaNatureza(TPrepNFe& prep, const QString& sEscolhida)
{
    if (!prep.PodeEditar())
        return false;
    TRegistroNFe& cab = prep.Documento().Cabecalho();
    const QString sAtual = cab.Texto(s("CM_NAT_OPE"));
    // The emptiness test comes first so that the question is skipped when there is nothing to add
    // to.
    const bool bAdiciona =
        !sAtual.isEmpty() &&
        prep.Mensagens().Pergunta(s("Responda SIM para adicionar a natureza de operação selecionada à existente.\rResponda "
                               "NÃO para subistituir a natureza de operação existente pela selecionada."),
                                    s("Escolha"));
    cab.Define(s("CM_NAT_OPE"), JuntaNatureza(sAtual, sEscolhida, bAdiciona));
    return true;
}
