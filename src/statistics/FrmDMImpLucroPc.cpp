/*
 * Prints the profit per product from the list in Dados, calculating that list from the two dates
 * only when it is empty. The period and total labels come from the caller's texts and are not
 * derived from the list, so they must be set in either case.
 */
#include "statistics/FrmDMImpLucroPc.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QVariantMap>

TFrmDMImpLucroPc::TFrmDMImpLucroPc(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMImpLucroPc::~TFrmDMImpLucroPc() = default;

std::unique_ptr<TRelatorio> TFrmDMImpLucroPc::Relatorio()
{
    m_erro.clear();
    auto r = TRelatorio::Carrega(
        m_p, s("ImpLucroPc"),
        [this] {
            // The calculated list stays in Dados, so a second print reuses it. A caller that
            // changes dDataIni or dDataFim has to empty Dados.linhas for the new period to be
            // calculated.
            if (Dados.linhas.isEmpty())
                Dados = LucroPC::Calcula(m_p, dDataIni, dDataFim);
            QList<QVariantMap> linhas;
            // Money values become plain numbers in reais here, while quantities pass unchanged.
            for (const LucroPC::TLinha& l : Dados.linhas)
                linhas << QVariantMap{{s("Qtde"), l.dVendido},          {s("Faltou"), l.dFaltou},
                                      {s("CM_UNI_DAD"), l.sUnidade},     {s("CM_DES_PROD"), l.sDescricao},
                                      {s("CM_COD_FOR"), l.sCodFor},      {s("CM_COD_AUT"), l.sCodAut},
                                      {s("Compras"), l.compras.Reais()}, {s("Vendas"), l.vendas.Reais()},
                                      {s("Lucro"), l.lucro.Reais()}};
            return TDadosRelatorio::DasLinhas(linhas);
        },
        m_erro);
    if (!r)
        return r;
    r->DefineEmpresa();
    r->DefineParametro(s("lblIni"), sDataIni);
    r->DefineParametro(s("lblFim"), sDataFim);
    r->DefineParametro(s("lblQtd"), sQtdPc);
    r->DefineParametro(s("lblCompras"), sTotCompras);
    r->DefineParametro(s("lblVendas"), sTotVnd);
    r->DefineParametro(s("lblLucros"), sTotLucro);
    return r;
}

bool TFrmDMImpLucroPc::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai, iQtdCop <= 0 ? 1 : iQtdCop);
}

bool TFrmDMImpLucroPc::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
