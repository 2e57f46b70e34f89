/*
 * Prints the product rows of a query under a heading with the filters behind it. The caller sets
 * QryProd and the text fields before imprimir or GerarPDF; each call builds the report anew
 * through Relatorio and passes on the result, a null pointer when loading failed.
 */
#include "statistics/FrmDMProdSemMovimento.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QDate>
#include <QSqlQuery>

TFrmDMProdSemMovimento::TFrmDMProdSemMovimento(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMProdSemMovimento::~TFrmDMProdSemMovimento() = default;

std::unique_ptr<TRelatorio> TFrmDMProdSemMovimento::Relatorio()
{
    m_erro.clear();
    auto r = TRelatorio::Carrega(
        m_p, s("ProdSemMovimentacao"),
        [this] {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QryProd.sql, QryProd.valores);
            return TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, true));
        },
        m_erro);
    if (!r)
        return r;
    r->DefineEmpresa();
    // These texts are only shown: changing one does not change the rows, which come from QryProd
    // alone.
    r->DefineParametro(s("lblPeriodo"), sDataIni);
    r->DefineParametro(s("lblProdGrd"), sQtdGrade);
    r->DefineParametro(s("lblFabricante"), sFabricante);
    r->DefineParametro(s("lblGrupo"), sGrupo);
    r->DefineParametro(s("lblSubGrupo"), sSubGrupo);
    r->DefineParametro(s("gerado"), QDate::currentDate().toString(s("dd/MM/yyyy")));
    return r;
}

bool TFrmDMProdSemMovimento::imprimir(QWidget* pai)
{
    auto r = Relatorio();
    return TRelatorio::VisualizaCarregado(std::move(r), m_erro, pai);
}

bool TFrmDMProdSemMovimento::GerarPDF(const QString& sCaminho)
{
    auto r = Relatorio();
    return TRelatorio::GeraPDFCarregado(std::move(r), sCaminho, m_erro);
}
