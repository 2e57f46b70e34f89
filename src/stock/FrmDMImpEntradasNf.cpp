/*
 * Loads the EntradasNF layout, binds the caller's query and the public fields to it, and then
 * previews it or writes it to PDF. Both outputs build the report anew through Relatorio, so the
 * fields must be set before either call, and a failure leaves its text in m_erro.
 */
#include "stock/FrmDMImpEntradasNf.h"

#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

TFrmDMImpEntradasNf::TFrmDMImpEntradasNf(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpEntradasNf::~TFrmDMImpEntradasNf() = default;

std::unique_ptr<TRelatorio> TFrmDMImpEntradasNf::Relatorio(QSqlQuery& entradas)
{
    // Cleared first, so Erro() after a success doesn't give the text of an earlier failure.
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("EntradasNF"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    r->DefineDados(TDadosRelatorio::DaConsulta(entradas));
    r->DefineParametro(QStringLiteral("empresa"),
                       Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT")).toString());
    r->DefineParametro(QStringLiteral("lblTotal"), sTotal);
    r->DefineParametro(QStringLiteral("lblDataini"), sDataini);
    r->DefineParametro(QStringLiteral("lblDatafim"), sDatafim);
    r->DefineParametro(QStringLiteral("lblFornec"), sFornec);
    // Inverted: bPeriodo true means the list has no period filter, so MostraPeriodo goes out
    // false.
    r->DefineParametro(QStringLiteral("MostraPeriodo"), !bPeriodo);
    return r;
}

bool TFrmDMImpEntradasNf::Imprimir(QSqlQuery& entradas, QWidget* pai)
{
    std::unique_ptr<TRelatorio> r = Relatorio(entradas);
    if (!r)
        return false;
    if (!r->Visualiza(pai)) {
        m_erro = r->Erro();
        return false;
    }
    return true;
}

bool TFrmDMImpEntradasNf::GerarPDF(QSqlQuery& entradas, const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(entradas), sCaminho, m_erro);
}
