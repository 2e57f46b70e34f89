/*
 * Builds the cash opening report from texts the caller has already formatted and hands it to the
 * print preview. Imprimir drives the path: Relatorio gets the report with its company data from
 * ImpressaoCaixa, adds the texts, and returns null when that first step fails.
 */
#include "cash/FrmDMImpAbreCaixa.h"

#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

#include <QDateTime>

TFrmDMImpAbreCaixa::TFrmDMImpAbreCaixa(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpAbreCaixa::~TFrmDMImpAbreCaixa() = default;

TDadosRelatorio TFrmDMImpAbreCaixa::QryAut()
{
    return ImpressaoCaixa::DadosDaEmpresa(m_principal, m_erro);
}

std::unique_ptr<TRelatorio> TFrmDMImpAbreCaixa::Relatorio()
{
    std::unique_ptr<TRelatorio> relatorio = ImpressaoCaixa::RelatorioDaEmpresa(m_principal, QStringLiteral("ImpAbreCaixa"), m_erro);
    if (!relatorio)
        return nullptr;
    relatorio->DefineParametro(QStringLiteral("lblCaixa"), sCaixa);
    relatorio->DefineParametro(QStringLiteral("lblTotDin"), sTotDin);
    relatorio->DefineParametro(QStringLiteral("lblTotCart"), sTotCart);
    relatorio->DefineParametro(QStringLiteral("lblTotChq"), sTotChq);
    // The class has no field for these three, so each is set to an empty text and the parameter is
    // still defined.
    relatorio->DefineParametro(QStringLiteral("lblCaixa2"), QString());
    relatorio->DefineParametro(QStringLiteral("lblObs"), QString());
    relatorio->DefineParametro(QStringLiteral("lblObs2"), QString());
    relatorio->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return relatorio;
}

// A null report is not tested here; it goes to the helper together with m_erro.
void TFrmDMImpAbreCaixa::Imprimir()
{
    // In the preview, as the other cash documents: from there any printer, or a PDF file on a
    // station without a default printer.
    ImpressaoCaixa::VisualizaRelatorio(Relatorio(), s("a ABERTURA DE CAIXA"), m_erro, iQtdCop);
}
