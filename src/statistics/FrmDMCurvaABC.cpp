/*
 * Turns the classified products already in Dados into rows keyed by column name and prints them
 * with the period and the limits. It runs no product query of its own, so the caller fills Dados
 * and the five texts first; Imprimir and GerarPDF each build a new report from them.
 */
#include "statistics/FrmDMCurvaABC.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QVariantMap>

TFrmDMCurvaABC::TFrmDMCurvaABC(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMCurvaABC::~TFrmDMCurvaABC() = default;

std::unique_ptr<TRelatorio> TFrmDMCurvaABC::Relatorio()
{
    m_erro.clear();
    auto r = TRelatorio::Carrega(
        m_p, s("ImpCurvaABC"),
        [this] {
            QList<QVariantMap> linhas;
            // Nothing is recalculated or sorted: the accumulated percentage only makes sense in
            // the order of Dados.linhas, so the rows are handed over in that order.
            for (const CurvaABC::TLinha& l : Dados.linhas)
                linhas << QVariantMap{{s("CLASSIFICACAO"), l.sClassificacao}, {s("PERCENTUAL"), l.dPercentual},
                                      {s("PERCENTUALACUM"), l.dAcumulado},    {s("CM_DES_PROD"), l.sDescricao},
                                      {s("CM_COD_AUT"), l.sCodAut},           {s("CM_COD_FOR"), l.sCodFor},
                                      {s("QTDVENDIDO"), l.dQtdVendido},       {s("VENDA"), l.dVenda},
                                      {s("CM_QTD_EST"), l.dQtdEst}};
            return TDadosRelatorio::DasLinhas(linhas);
        },
        m_erro);
    if (!r)
        return r;
    r->DefineEmpresa();
    r->DefineParametro(s("lblDatIni"), sDatIni);
    r->DefineParametro(s("lblDatFim"), sDatFim);
    r->DefineParametro(s("lblA"), sEnqA);
    r->DefineParametro(s("lblB"), sEnqB);
    r->DefineParametro(s("lblC"), sEnqC);
    return r;
}

bool TFrmDMCurvaABC::Imprimir(QWidget* pai) { return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai); }

bool TFrmDMCurvaABC::GerarPDF(const QString& sCaminho) { return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro); }
