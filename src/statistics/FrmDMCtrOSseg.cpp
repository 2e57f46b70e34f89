/*
 * Runs the caller's order query, loads the print layout with its rows and fills the layout's
 * labels from the text fields just as they stand. Preview and PDF both build their report through
 * Relatorio(), so QryOs and the texts must be set before either is called.
 */
#include "statistics/FrmDMCtrOSseg.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QSqlQuery>

TFrmDMCtrOSseg::TFrmDMCtrOSseg(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMCtrOSseg::~TFrmDMCtrOSseg() = default;

std::unique_ptr<TRelatorio> TFrmDMCtrOSseg::Relatorio()
{
    m_erro.clear();
    auto r = TRelatorio::Carrega(
        m_p, s("ImpCtrOSseg"),
        [this] {
            // Reads QryOs through this when the loader calls it, so the object must still exist
            // then.
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QryOs.sql, QryOs.valores);
            return TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, true));
        },
        m_erro);
    if (!r)
        return r;
    r->DefineEmpresa();
    // Pairs hold pointers to the members, so the current texts are read in the loop below.
    const std::pair<const char*, const QString*> textos[] = {
        {"lblIni", &sIni},           {"lblFim", &sFim},         {"lblSeguradora", &sSeguradora}, {"lblSituacao", &sSituacao},
        {"lblQtdOS", &sQtdOS},       {"lblProdutos", &sTotPc},  {"lblServicos", &sTotServ},      {"lblSubTotal", &sSubTot},
        {"lblDesconto", &sDesc},     {"lblTotGeral", &sTotGeral}, {"lblTotFranquia", &sTotFranquia},
        {"lblTotSeguradora", &sTotSeguradora}};
    for (const auto& [nome, texto] : textos)
        r->DefineParametro(s(nome), *texto);
    return r;
}

bool TFrmDMCtrOSseg::Imprimir(QWidget* pai) { return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai); }

bool TFrmDMCtrOSseg::GerarPDF(const QString& sCaminho) { return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro); }
