/*
 * Prints the list of parts already calculated in Dados, with the period and three totals as
 * ready-made texts. The caller fills all of these before Imprimir or GerarPDF, which both go
 * through Relatorio(); an empty list is passed on as it is, with no calculation here.
 */
#include "statistics/FrmDMImpLucroPcNaoCad.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QVariantMap>

TFrmDMImpLucroPcNaoCad::TFrmDMImpLucroPcNaoCad(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMImpLucroPcNaoCad::~TFrmDMImpLucroPcNaoCad() = default;

std::unique_ptr<TRelatorio> TFrmDMImpLucroPcNaoCad::Relatorio()
{
    m_erro.clear();
    auto r = TRelatorio::Carrega(
        m_p, s("ImpLucroPcNaoCad"),
        [this] {
            QList<QVariantMap> linhas;
            // A line marked bSemLiquido has no net sale to show, so TOTVND and LUCRO go in as null
            // instead of 0.00, which would read as a real result. Its purchase values are still
            // filled: a totCmp of 80.00 stays 80.00.
            for (const LucroPCNaoCad::TLinha& l : Dados.linhas)
                linhas << QVariantMap{{s("QTD"), l.dQtd},
                                      {s("UNI"), l.sUnidade},
                                      {s("DESCR"), l.sDescricao},
                                      {s("VENDA"), l.venda.Reais()},
                                      {s("TOTVND"), l.bSemLiquido ? QVariant() : QVariant(l.totVnd.Reais())},
                                      {s("COMPRA"), l.compra.Reais()},
                                      {s("TOTCMP"), l.totCmp.Reais()},
                                      {s("LUCRO"), l.bSemLiquido ? QVariant() : QVariant(l.lucro.Reais())},
                                      {s("PROV"), l.sTipo},
                                      {s("NUMOS"), l.iNumero}};
            return TDadosRelatorio::DasLinhas(linhas);
        },
        m_erro);
    // Returning here keeps the parameter calls below from using a null report.
    if (!r)
        return r;
    r->DefineEmpresa();
    r->DefineParametro(s("lblIni"), sDataIni);
    r->DefineParametro(s("lblFim"), sDataFim);
    r->DefineParametro(s("lblCompras"), sTotCompras);
    r->DefineParametro(s("lblVendas"), sTotVnd);
    r->DefineParametro(s("lblLucros"), sTotLucro);
    return r;
}

bool TFrmDMImpLucroPcNaoCad::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai, iQtdCop <= 0 ? 1 : iQtdCop);
}

bool TFrmDMImpLucroPcNaoCad::GerarPDF(const QString& sCaminho) { return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro); }
