/*
 * Builds the printout of a product query's rows, for preview or PDF. Relatorio loads the layout
 * and feeds it the rows of QryPeca, which the caller must fill first; both output methods pass on
 * its result, a null pointer when loading failed.
 */
#include "statistics/FrmDMLmbProd.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QSqlQuery>

TFrmDMLmbProd::TFrmDMLmbProd(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMLmbProd::~TFrmDMLmbProd() = default;

std::unique_ptr<TRelatorio> TFrmDMLmbProd::Relatorio()
{
    m_erro.clear();
    int iTotal = 0;
    auto r = TRelatorio::Carrega(
        m_p, s("ProdemFalta"),
        [this, &iTotal] {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QryPeca.sql, QryPeca.valores);
            QList<QVariantMap> linhas = TDadosRelatorio::MapasDaConsulta(q, true);
            iTotal = int(linhas.size());
            // Inserting under an existing key replaces its value, so the query's text is blanked
            // in each row.
            if (!bAplicacao)
                for (QVariantMap& l : linhas)
                    l.insert(s("CM_APL_ICA"), QString());
            return TDadosRelatorio::DasLinhas(linhas);
        },
        m_erro);
    if (!r)
        return r;
    r->DefineEmpresa();
    r->DefineParametro(s("txtTotItem"), QString::number(iTotal));
    r->DefineParametro(s("aplicacao"), bAplicacao);
    return r;
}

bool TFrmDMLmbProd::Imprimir(QWidget* pai) { return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai); }

bool TFrmDMLmbProd::GerarPDF(const QString& sCaminho)
{
    const bool b = bAplicacao;
    // Relatorio reads this flag while it builds the rows, so the caller's value comes back only
    // after the PDF call.
    bAplicacao = false;
    const bool ok = TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
    bAplicacao = b;
    return ok;
}
