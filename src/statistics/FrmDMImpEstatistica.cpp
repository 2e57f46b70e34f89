/*
 * Prints one saved chart picture with its captions, all passed as parameters, while the data is at
 * most one company row. The caller saves the picture and sets sCaminhoImagem and the texts before
 * Imprimir or GerarPDF, since both build the report afresh from these fields.
 */
#include "statistics/FrmDMImpEstatistica.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QSqlQuery>

TFrmDMImpEstatistica::TFrmDMImpEstatistica(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMImpEstatistica::~TFrmDMImpEstatistica() = default;

std::unique_ptr<TRelatorio> TFrmDMImpEstatistica::Relatorio()
{
    m_erro.clear();
    // The company row is the report's data (RvAut): its one page prints once.
    auto r = TRelatorio::Carrega(
        m_p, s("ImpEstatistica"),
        [this] {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
            return TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, true));
        },
        m_erro);
    if (!r)
        return r;
    // The picture goes in as a path, not as image data.
    r->DefineParametro(s("imgEstat"), sCaminhoImagem);
    r->DefineParametro(s("lblAno"), sAno);
    r->DefineParametro(s("lblTitulo"), sTitulo);
    r->DefineParametro(s("lblTitulo2"), sTitulo2);
    r->DefineParametro(s("lblOS"), sOS);
    r->DefineParametro(s("lblTipo"), sTipo);
    return r;
}

bool TFrmDMImpEstatistica::Imprimir(QWidget* pai)
{
    // iQtdCop starts at 0, which still prints one copy; the PDF output takes no count.
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai, iQtdCop <= 0 ? 1 : iQtdCop);
}

bool TFrmDMImpEstatistica::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
