/*
 * Prints or saves as PDF a list of invoices whose statement, bound values, period and total are
 * set by the caller. Relatorio loads the layout with its rows and adds the header texts, and both
 * outputs begin with a fresh call to it, so each runs the statement again.
 */
#include "receivables/FrmDMImpCtrFaturas.h"

#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>

TFrmDMImpCtrFaturas::TFrmDMImpCtrFaturas(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrFaturas::~TFrmDMImpCtrFaturas() = default;

std::unique_ptr<TRelatorio> TFrmDMImpCtrFaturas::Relatorio()
{
    // The rows come from a function handed to Carrega, which also receives m_erro for the failure
    // text. The function captures this, so the statement and values it uses are those held by the
    // object when it runs.
    auto r = TRelatorio::Carrega(m_p, QStringLiteral("ImpCtrFaturas"), [this] {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sSqlLista, valoresLista);
        return TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, true));
    }, m_erro);
    // Without a report there is nothing to set parameters on; the null goes on to the caller,
    // which passes it to the preview or PDF helper.
    if (!r)
        return nullptr;
    // One reading of the clock serves both the date and the timestamp, so they agree.
    const QDateTime agora = QDateTime::currentDateTime();
    r->DefineParametro(QStringLiteral("lblPeriodo"), sDataPeriodo);
    r->DefineParametro(QStringLiteral("lblTotal"), sTotal);
    r->DefineParametro(QStringLiteral("data"), agora.toString(QStringLiteral("dd/MM/yyyy")));
    r->DefineParametro(QStringLiteral("emissao"), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpCtrFaturas::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai, iQtdCop);
}

bool TFrmDMImpCtrFaturas::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
