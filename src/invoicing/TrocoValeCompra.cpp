/*
 * Offers the ways of settling a voucher's change as methods that fill m_escolha and return true,
 * which lets the dialog close. Two of them always succeed, while the new voucher can be stopped by
 * the permission, the question or the issue window; each stop returns false before m_escolha is
 * touched.
 */
#include "invoicing/TrocoValeCompra.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

bool TTrocoValeCompra::SemTroco()
{
    m_escolha = TTrocoEscolhido{s("Sem troco"), TCentavos(), {}};
    return true;
}

bool TTrocoValeCompra::EmDinheiro()
{
    m_escolha = TTrocoEscolhido{s("Em dinheiro"), dTroco, {}};
    return true;
}

bool TTrocoValeCompra::NovoValeCompra()
{
    if (!m_p.TemAutorizacao(161))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Deseja criar um VALE COMPRA no valor de: R$ ") +
                                      dTroco.Texto() + s("?"),
                                  kPergunta))
        return false;
    const std::optional<TValeAEmitir> pedido = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmNovoValeCompra"), m_p, pai,
                                                                             {{"iCodCli", iCodCli},
                                                                              {"dValor", dTroco.Reais()},
                                                                              {"bBloqValor", true},
                                                                              {"bDevolucao", bDevolucao},
                                                                              {"bNaConclusao", true}})
                                                   .Escolha<TValeAEmitir>();
    // The window may return nothing, or a value that says no voucher was asked for; both leave the
    // choice unmade.
    if (!pedido || !pedido->Pedido())
        return false;
    // The cash part is zero because the whole change goes into the voucher.
    m_escolha = TTrocoEscolhido{s("Vale compra: "), TCentavos(), *pedido};
    return true;
}
