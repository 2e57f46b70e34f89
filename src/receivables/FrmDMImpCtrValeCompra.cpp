/*
 * Builds the report ImpCtrValeCompra from the statement and texts the caller has set, and passes
 * it to the preview or the PDF writer. The rows are queried inside the callback given to
 * TRelatorio::Carrega, and the parameters are set only once a report has come back.
 */
#include "receivables/FrmDMImpCtrValeCompra.h"

#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>

TFrmDMImpCtrValeCompra::TFrmDMImpCtrValeCompra(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrValeCompra::~TFrmDMImpCtrValeCompra() = default;

std::unique_ptr<TRelatorio> TFrmDMImpCtrValeCompra::Relatorio()
{
    auto r = TRelatorio::Carrega(m_p, QStringLiteral("ImpCtrValeCompra"), [this] {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sSqlLista, valoresLista);
        return TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, true));
    }, m_erro);
    if (!r)
        return nullptr;
    // One reading of the clock serves both parameters, so "data" and "emissao" cannot show
    // different days around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    r->DefineParametro(QStringLiteral("EdtPeriodo"), sDataPeriodo);
    r->DefineParametro(QStringLiteral("EdtTipoFiltro"), sTipoFiltro);
    r->DefineParametro(QStringLiteral("lblTotal"), sTotal);
    r->DefineParametro(QStringLiteral("data"), agora.toString(QStringLiteral("dd/MM/yyyy")));
    r->DefineParametro(QStringLiteral("emissao"), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpCtrValeCompra::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai, iQtdCop);
}

bool TFrmDMImpCtrValeCompra::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
