/*
 * Turns a chosen print kind and the report window's state into a filled print module. Prepara sets
 * texts and options by kind, then opens the rows: the inventories query their own list and total
 * from the filter, the other kinds reuse the list shown.
 */
#include "statistics/OptionRelatEst.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "statistics/FrmDMImpRelatEst.h"

namespace OptionRelatEst {

// The stock situation changes the title only for Normal; the three inventories share the default.
QString Titulo(TTipo tipo, RelatEst::TSituacao sit)
{
    switch (tipo) {
    case TTipo::Normal:
        switch (sit) {
        case RelatEst::TSituacao::Acabando:
            return s("RELATÓRIO DE PRODUTOS - ACABANDO");
        case RelatEst::TSituacao::Disponivel:
            return s("RELATÓRIO DE PRODUTOS - DISPONÍVEL");
        case RelatEst::TSituacao::Acima:
            return s("RELATÓRIO DE PRODUTOS - ACIMA DO LIMITE");
        case RelatEst::TSituacao::Falta:
            return s("RELATÓRIO DE PRODUTOS - EM FALTA");
        default:
            return s("RELATÓRIO DE PRODUTOS");
        }
    case TTipo::ListaCompra:
        return s("LISTA DE COMPRA");
    case TTipo::ListaPreco:
    case TTipo::ListaPreco2:
        return s("LISTA DE PREÇOS");
    default:
        return s("INVENTÁRIO");
    }
}

// With no default label, a compiler can warn when a new kind lacks a name; the empty result is for
// values outside the enum.
QString NomePDF(TTipo tipo)
{
    switch (tipo) {
    case TTipo::Normal:
        return s("Relatorio Normal");
    case TTipo::ListaCompra:
        return s("Lista de Compra");
    case TTipo::ListaPreco:
    case TTipo::ListaPreco2:
        return s("Lista de Preço");
    case TTipo::Inventario1:
        return s("Inventário Valor Compra");
    case TTipo::Inventario2:
        return s("Inventário Valor Venda");
    case TTipo::Inventario3:
        return s("Inventário Valor Custo");
    }
    return {};
}

// The >= tests rely on the order of TTipo: from ListaPreco on means price lists and inventories,
// from Inventario1 on only inventories. A new kind must be placed accordingly.
std::unique_ptr<TFrmDMImpRelatEst> Prepara(TDMPrincipal& p, const TOpcoes& o, TOrigem& origem)
{
    // Indexed by the enum's value, so the order and number of names must match TTipo.
    static const char* const tipos[] = {"Normal", "ListaCompra", "ListaPreco", "ListaPreco2", "Inventario1", "Inventario2", "Inventario3"};
    auto m = std::make_unique<TFrmDMImpRelatEst>(p);
    m->sTipoImp = s(tipos[int(o.tipo)]);
    m->bAplicacao = !o.bNaoAplicacao;
    m->bLocaliza = o.bNaoLocal;
    m->sTitulo = m->sRodape = Titulo(o.tipo, origem.filtro.situacao);
    // The two price lists never get the stock value.
    const bool bComValor = o.tipo == TTipo::Normal || o.tipo == TTipo::ListaCompra || o.tipo >= TTipo::Inventario1;
    if (bComValor && !o.bNaoValor) {
        m->sValorEst = s("Valor total em estoque R$:");
        m->sValTot = origem.sTotal;
    }
    if (o.tipo >= TTipo::ListaPreco) {
        m->sGrupo = origem.filtro.sGrupo;
        m->sSubGrupo = origem.filtro.sSubGrupo;
    }
    if (o.tipo == TTipo::ListaPreco2 || o.tipo >= TTipo::Inventario1)
        m->iMostrarCod = o.iCodigo;
    if (o.tipo >= TTipo::Inventario1) {
        const RelatEst::TBaseValor base = o.tipo == TTipo::Inventario1   ? RelatEst::TBaseValor::Compra
                                          : o.tipo == TTipo::Inventario2 ? RelatEst::TBaseValor::Venda
                                                                         : RelatEst::TBaseValor::Custo;
        m->AbreProdutos(RelatEst::ConsultaInventario(p, origem.filtro));
        // For an inventory this total replaces the window's text set above, while the label stays.
        const TCentavos total = RelatEst::TotalInventario(p, origem.filtro, base);
        if (!o.bNaoValor)
            m->sValTot = Texto::FormatFloat(s("#,##0.00"), total.Reais());
    } else {
        m->AbreProdutos(origem.consulta);
    }
    return m;
}

} // namespace OptionRelatEst
